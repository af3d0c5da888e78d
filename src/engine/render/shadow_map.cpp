/*
 * Draws the casters' depth as the sun sees them into one square texture, and derives the matrix
 * and the lift for looking surfaces up in it. Update gathers the casters and compares them with
 * what the map was last drawn from; only a difference, or a missing texture, leads on to fitting a
 * view and drawing.
 */
#include "engine/render/shadow_map.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/assets/assets.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/lighting.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr int MapSize = 2048;
constexpr float LiftInTexels = 1.2f;
/// Room behind the last caster for the ground that its shadow falls on, in metres.
constexpr float DepthMargin = 400.0f;

/// The sun's view of the casters, or of as much of them as lies within its range.
View ViewOf(const Sun& sun, std::span<Renderer* const> casters) {
    const Quaternion rotation = sun.Owner().Rotation();
    const Matrix4 toSunSpace = glm::mat4_cast(Inverse(rotation));
    // Unbounded in height, so casters are cut off only sideways.
    const Bounds range{sun.Owner().Position(), Vector3(sun.shadowRange, Infinity, sun.shadowRange)};
    std::optional<Bounds> seen;
    for (const Renderer* caster : casters) {
        const Bounds whole = caster->WorldBounds();
        // Clamps both corners into the range: with the sun at x = 0 and a range of 50, a caster
        // from 40 to 70 counts as 40 to 50.
        const Bounds part = Bounds::FromMinMax(range.ClosestPoint(whole.Min()), range.ClosestPoint(whole.Max()));
        // The first caster starts the box, which would otherwise take in the origin too. There
        // must be at least one, as `seen` is read below; Update sees to that.
        seen = seen.value_or(part.Transformed(toSunSpace));
        seen->Encapsulate(part.Transformed(toSunSpace));
    }
    // The extra metre keeps the sizes above zero for flat casters, so the aspect can be divided.
    const Vector3 half = seen->extents + 1.0f;
    // The view sits at the middle of the box, hence the negative near plane: a half depth of 30
    // gives clips of -30 and 430.
    return {.position = rotation * seen->center,
            .rotation = rotation,
            .orthographic = true,
            .orthographicSize = half.y,
            .aspect = half.x / half.y,
            .nearClip = -half.z,
            .farClip = half.z + DepthMargin};
}

/// Streams its triangles, as buffers of its own would take memory that batched drawing never needs again.
void DrawCaster(Painter& painter, const View& view, Renderer& caster) {
    MeshData scratch;
    const Renderer::Geometry geometry = caster.BuildGeometry(view, scratch);
    const MeshData& data = geometry.mesh != nullptr ? geometry.mesh->Data() : scratch;
    painter.SetModel(geometry.localToWorld);
    painter.Stream(data.vertices, data.indices);
    // A part without a material, or a material without a part, is left out.
    for (size_t part = 0; part < std::min(data.PartCount(), caster.SharedMaterials().size()); ++part) {
        const Material* material = caster.SharedMaterials()[part];
        if (material != nullptr && material->State().depthWrite) {
            painter.DrawStreamed(data.Part(part));
        }
    }
}

}  // namespace

bool ShadowMap::Update(Painter& painter, const Sun& sun, std::span<Renderer* const> renderers) {
    Subject subject{sun.Owner().LocalToWorld(), sun.shadowRange};
    std::vector<Renderer*> casters;
    for (Renderer* renderer : renderers) {
        if (renderer->CastsShadow() && renderer->IsChosenDetail(nullptr)) {
            casters.push_back(renderer);
            subject.casterIds.push_back(renderer->InstanceId());
        }
    }
    // Leaves `_subject` and the map alone, so the same casters can return later without a new
    // drawing.
    if (casters.empty()) {
        return false;
    }
    // Sorted so that the order of the renderers does not count as a change. Only ids are compared:
    // a caster that merely moves does not cause a new drawing.
    std::ranges::sort(subject.casterIds);
    if (subject != _subject || !_depth.Exists()) {
        _subject = std::move(subject);
        const View view = ViewOf(sun, casters);
        Draw(painter, view, casters);
        // Halves and shifts clip space, so that -1 becomes 0 and 1 stays 1.
        _worldToMap = ComposeMatrix(Vector3(0.5f), NoRotation, Vector3(0.5f)) * view.WorldToClip();
        // Twice the larger half size over the map's size is one texel in metres: for 100 m, 200 /
        // 2048 is about 0.098, and the lift about 0.117.
        _lift = LiftInTexels * 2.0f * std::max(view.HalfSize().x, view.HalfSize().y) / MapSize;
    }
    return true;
}

void ShadowMap::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _depth.Id());
}

void ShadowMap::BindForDrawing() {
    // Asked before anything uses the texture's id, since the storage below is immutable and may be
    // given only once.
    const bool isNew = !_depth.Exists();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer.Id());
    if (isNew) {
        Bind(gl::ShadowUnit);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, MapSize, MapSize);
        // Lookups then return the result of a depth comparison, not the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth.Id(), 0);
    }
}

void ShadowMap::Draw(Painter& painter, const View& view, std::span<Renderer* const> casters) {
    BindForDrawing();
    glViewport(0, 0, MapSize, MapSize);
    gl::Clear(std::nullopt, true, std::nullopt);
    // The border stays clear, so that all beyond the map is in the sun.
    gl::SetScissor(PixelRect{1, 1, MapSize - 2, MapSize - 2});
    painter.SetView({.worldToClip = view.WorldToClip()});
    const Ref<Shader> shader = Assets::Load<Shader>("Hidden/Depth");
    if (!painter.SetBrush({.shader = shader, .state = shader->Options().Resolve()})) {
        // The map then stays cleared, without any caster in it.
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the written depths away from the sun, more on steep slopes, which helps the lift to
    // keep surfaces from shading themselves.
    glPolygonOffset(1.0f, 2.0f);
    for (Renderer* caster : casters) {
        DrawCaster(painter, view, *caster);
    }
}

}  // namespace engine
