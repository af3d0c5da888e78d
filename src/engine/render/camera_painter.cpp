#include "engine/render/camera_painter.h"

#include <algorithm>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/gpu.h"
#include "engine/render/image_effects.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// The share of its own size that a zoomed camera may cut off the near end of something that reaches up to it.
constexpr float ClippableShare = 0.05f;

constexpr size_t FewestIndicesToSift = 36;

PixelRect RoundedToPixels(const Rect& area) {
    const int left = RoundToInt(area.x);
    const int bottom = RoundToInt(area.y);
    return {left, bottom, RoundToInt(area.XMax()) - left, RoundToInt(area.YMax()) - bottom};
}

/// Depth precision goes with the distance of the near plane, and zooming in shows any lack of it.
float FittedNearClip(const View& view, std::span<Renderer* const> visible) {
    const Vector3 forward = view.Forward();
    float nearClip = std::min(view.nearClip * view.Zoom(), view.farClip / 2.0f);
    for (const Renderer* renderer : visible) {
        if (nearClip <= view.nearClip) {
            break;
        }
        const Bounds box = renderer->WorldBounds();
        const float nearest = Dot(box.center - view.position, forward) - Dot(box.extents, glm::abs(forward));
        nearClip = std::min(nearClip, std::max(nearest * 0.9f, Magnitude(box.Size()) * ClippableShare));
    }
    return std::max(nearClip, view.nearClip);
}

Vector4 FogTerms(const RenderSettings& settings) {
    if (!settings.fog) {
        return {0.0f, 1.0f, 0.0f, 0.0f};
    }
    if (settings.fogMode == FogMode::Linear) {
        const float length = std::max(settings.fogEndDistance - settings.fogStartDistance, VectorTolerance);
        return {-1.0f / length, settings.fogEndDistance / length, 0.0f, 0.0f};
    }
    const bool squared = settings.fogMode == FogMode::ExponentialSquared;
    return {0.0f, 1.0f, squared ? 0.0f : settings.fogDensity, squared ? settings.fogDensity : 0.0f};
}

Brush BehindWalls(Brush brush) {
    brush.behindWalls = true;
    brush.state.blend = Blend::Alpha;
    brush.state.depthWrite = false;
    brush.state.queue -= 1;
    return brush;
}

}  // namespace

CameraPainter::CameraPainter(Painter& painter) : _painter(painter) {}

void CameraPainter::Paint(Camera& camera, const Subject& subject, const RenderTarget& whole) {
    const PixelRect viewport = RoundedToPixels(camera.PixelViewport());
    const PixelRect area = viewport.Intersection(whole.area);
    if (area.IsEmpty()) {
        return;
    }
    View view = camera.GetView();
    view.nearClip = view.orthographic ? view.nearClip : FittedNearClip(view, subject.visible);
    const ViewUniforms uniforms = UniformsFor(view, subject);
    const Material* sky = camera.Clear() == ClearMode::Sky ? RenderSettings::Current().skybox.Pointer() : nullptr;

    _painter.SetTarget({whole.texture, viewport});
    if (camera.Clear() != ClearMode::Nothing) {
        const bool fills = sky == nullptr && camera.Clear() != ClearMode::Depth;
        gl::Clear(fills ? std::optional(camera.BackgroundColor()) : std::nullopt, true,
                  area == whole.area ? std::nullopt : std::optional(area));
    }
    _painter.SetView(uniforms);
    const std::vector<Item> items = SortedItems(camera, view, subject.visible);
    const auto blended =
        std::ranges::find_if(items, [](const Item& item) { return item.brush.state.queue > RenderQueue::Sky; });
    // Each of a pixel's samples has a column and a row of its own.
    const int samples = whole.texture != nullptr ? whole.texture->Samples() : 1;
    const Vector2 sampleGrid = glm::ivec2(viewport.width, viewport.height) * samples;
    DrawItems({items.begin(), blended}, view, sampleGrid);
    if (sky != nullptr) {
        DrawSky(*sky);
    }
    DrawItems({blended, items.end()}, view, sampleGrid);

    ApplyEffects(camera, {whole.texture, area});
    if (camera.Overlay.HasListeners()) {
        CanvasPainter canvas(_painter, whole, area);
        camera.Overlay(canvas);
    }
}

ViewUniforms CameraPainter::UniformsFor(const View& view, const Subject& subject) {
    const RenderSettings& settings = RenderSettings::Current();
    const Vector2 spread = view.orthographic ? Vector2(view.aspect, 1.0f) : view.HalfSize();
    ViewUniforms uniforms{
        .worldToClip = view.WorldToClip(),
        .viewRays = glm::mat3(ComposeMatrix(Vector3(0.0f), view.rotation, {spread, 1.0f})),
        .eye = view.position,
        .time = static_cast<float>(Time::Game()),
        .ambientSky = settings.ambientLight,
        .ambientGround = settings.ambientLight,
        .zenithColor = settings.skybox ? settings.skybox->GetColor("_ZenithColor") : settings.ambientLight,
        .horizonColor = settings.skybox ? settings.skybox->GetColor("_HorizonColor") : settings.fogColor,
        .fogColor = settings.fogColor,
        .fog = FogTerms(settings)};
    if (const Sun* sun = subject.sun) {
        uniforms.toSun = -sun->Owner().Forward();
        uniforms.sunColor = sun->color * sun->intensity;
        uniforms.ambientGround = sun->groundColor;
        uniforms.glow = sun->glow;
        uniforms.shadowStrength = sun->shadowStrength;
        if (sun->shadowStrength > 0.0f && !subject.visible.empty() &&
            _shadows.Update(_painter, *sun, subject.casters)) {
            uniforms.shadows = &_shadows;
        }
    }
    return uniforms;
}

std::vector<CameraPainter::Item> CameraPainter::SortedItems(const Camera& camera, const View& view,
                                                            std::span<Renderer* const> visible) {
    Shader* replacement = camera.ReplacementShader();
    const bool filtered = replacement != nullptr && !camera.ReplacementTag().empty();
    std::vector<Item> items;
    for (Renderer* renderer : visible) {
        const Vector3 offset = renderer->WorldBounds().center - view.position;
        const float distance = view.orthographic ? Dot(offset, view.Forward()) : Magnitude(offset);
        for (size_t part = 0; part < renderer->SharedMaterials().size(); ++part) {
            const Material* material = renderer->SharedMaterials()[part];
            if (material == nullptr || (filtered && !material->Shader()->HasTag(camera.ReplacementTag()))) {
                continue;
            }
            Brush brush = Brush::Of(*material, replacement);
            brush.overrides = &renderer->PropertyBlock();
            items.push_back({renderer, part, brush, distance});
            if (brush.shader->DrawsBehindWalls()) {
                items.push_back({renderer, part, BehindWalls(brush), distance});
            }
        }
    }
    std::ranges::sort(items, {}, [](const Item& item) {
        const int queue = item.brush.state.queue;
        return std::tuple(queue, queue > RenderQueue::Sky ? -item.distance : item.distance, item.renderer->InstanceId(),
                          item.part);
    });
    return items;
}

void CameraPainter::DrawItems(std::span<const Item> items, const View& view, Vector2 sampleGrid) {
    const Matrix4 worldToClip = view.WorldToClip();
    const Renderer* built = nullptr;
    Renderer::Geometry geometry;
    for (const Item& item : items) {
        const bool isNew = std::exchange(built, item.renderer) != item.renderer;
        if (isNew) {
            _scratch.Clear();
            geometry = item.renderer->BuildGeometry(view, _scratch);
        }
        const MeshData& data = geometry.mesh != nullptr ? geometry.mesh->Data() : _scratch;
        const bool sifts = Gpu::IsSoftware() && data.indices.size() >= FewestIndicesToSift;
        if (isNew && sifts) {
            _sieve.Load(data, worldToClip * geometry.localToWorld, sampleGrid);
        } else if (isNew && geometry.mesh == nullptr) {
            _painter.Stream(data.vertices, data.indices);
        }
        if (data.indices.empty() || item.part >= data.PartCount()) {
            continue;
        }
        if (sifts) {
            DrawSifted(item, data.Part(item.part), geometry.localToWorld);
        } else {
            DrawWhole(item, geometry);
        }
    }
}

void CameraPainter::DrawSifted(const Item& item, const MeshPart& part, const Matrix4& localToWorld) {
    using Sides = TriangleSieve::Sides;
    const Sides front = glm::determinant(glm::mat3(localToWorld)) < 0.0f ? Sides::Anticlockwise : Sides::Clockwise;
    const MeshData& kept = _sieve.Sift(part, item.brush.state.doubleSided ? Sides::Both : front);
    if (!kept.indices.empty() && _painter.SetBrush(item.brush)) {
        _painter.SetModel(localToWorld);
        _painter.Stream(kept.vertices, kept.indices);
        _painter.DrawStreamed(kept.Part(0));
    }
}

void CameraPainter::DrawWhole(const Item& item, const Renderer::Geometry& geometry) {
    if (!_painter.SetBrush(item.brush)) {
        return;
    }
    _painter.SetModel(geometry.localToWorld);
    if (geometry.mesh != nullptr) {
        _painter.Draw(*geometry.mesh, item.part);
    } else {
        _painter.DrawStreamed(_scratch.Part(item.part));
    }
}

void CameraPainter::DrawSky(const Material& sky) {
    if (_painter.SetBrush(Brush::Of(sky))) {
        _painter.DrawCover();
    }
}

void CameraPainter::ApplyEffects(const Camera& camera, const RenderTarget& target) {
    std::vector<Ref<ImageEffect>> effects = camera.Owner().GetAll<ImageEffect>();
    std::erase_if(effects, [](const Ref<ImageEffect>& effect) { return !effect->Enabled(); });
    if (effects.empty()) {
        return;
    }
    for (RenderTexture& picture : _effectPictures) {
        picture.SetSize(target.area.width, target.area.height);
    }
    _effectPictures[0].BindForDrawing();
    _painter.SetSource(target.texture);
    gl::CopyPixels(target.area);
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool isLast = i + 1 == effects.size();
        effects[i]->Apply(_effectPictures[i % 2], isLast ? target : RenderTarget(_effectPictures[1 - i % 2]));
    }
}

}  // namespace engine
