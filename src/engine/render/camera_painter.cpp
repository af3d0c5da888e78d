/*
 * Paints one camera's picture into a target: it clears, draws the visible renderers in sorted
 * order with the sky between solid and blended ones, runs the image effects and then raises the
 * overlay. Paint leaves the viewport, area and scissor in members that the later drawing steps
 * read, so those steps rely on it having set them. A strongly zoomed view goes through the drawing
 * step twice, once for each depth slice. Painter state that a step changes for its own use is put
 * back for the next.
 */
#include "engine/render/camera_painter.h"

#include <algorithm>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/image_effects.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"

namespace engine {
namespace {

/// Depth precision goes with the distance of the near plane, and zooming in shows any lack of it. So from this zoom on,
/// the view is drawn in two slices: the distant one has its near plane moved out by the zoom, and the close one gets
/// this share of the depth buffer.
constexpr float SlicingZoom = 2.5f;
constexpr float CloseSliceDepthShare = 0.125f;

// Rounds the edges and not the size, so that neighbours sharing an edge neither overlap nor leave
// a gap. An area from 0.4 to 10.6 becomes 0 to 11, and one that starts at 10.6 starts at 11.
PixelRect RoundedToPixels(const Rect& area) {
    const int left = RoundToInt(area.x);
    const int bottom = RoundToInt(area.y);
    return {left, bottom, RoundToInt(area.XMax()) - left, RoundToInt(area.YMax()) - bottom};
}

/// The close and the distant slice. They overlap a little, so that no crack opens between them.
std::pair<View, View> Sliced(const View& view) {
    constexpr float Overlap = 1.001f;
    View close = view;
    View distant = view;
    // With near 0.3, far 3000 and zoom 4, the distant slice starts at 1.2 and the close one ends
    // at 1.2012. The midpoint caps it, so a great zoom on a short range cannot push the near plane
    // past the far one: near 1, far 5 and zoom 10 give 3, not 10.
    distant.nearClip = std::min(view.nearClip * view.Zoom(), (view.nearClip + view.farClip) / 2.0f);
    close.farClip = distant.nearClip * Overlap;
    return {close, distant};
}

// The first two terms are the slope and offset of a line over distance, the last two the densities
// of the exponential modes; what a mode does not use is neutral. Linear fog from 10 to 60 gives
// -0.02 and 1.2, a line that is 1 at 10, 0.5 at 35 and 0 at 60. The tolerance keeps equal
// distances from dividing by zero.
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
    // One queue lower, it sorts before the ordinary item it was copied from.
    brush.state.queue -= 1;
    return brush;
}

// Makes an item for each part that has a material, plus a second one if its shader draws behind
// walls. With a replacement tag, parts whose own shader lacks that tag are left out. The items
// point to the renderers and their property blocks, so both must outlive the list.
std::vector<DrawItem> SortedItems(const Camera& camera, const View& view, std::span<Renderer* const> visible) {
    Shader* replacement = camera.ReplacementShader();
    const bool filtered = replacement != nullptr && !camera.ReplacementTag().empty();
    std::vector<DrawItem> items;
    for (Renderer* renderer : visible) {
        const Vector3 offset = renderer->WorldBounds().center - view.position;
        const float distance = view.orthographic ? Dot(offset, view.Forward()) : Magnitude(offset);
        for (size_t part = 0; part < renderer->SharedMaterials().size(); ++part) {
            const Material* material = renderer->SharedMaterials()[part];
            if (material == nullptr || (filtered && !material->Shader()->HasTag(camera.ReplacementTag()))) {
                continue;
            }
            Brush brush = Brush::Of(*material, replacement);
            brush.overrides = renderer->PropertyBlock().IsEmpty() ? nullptr : &renderer->PropertyBlock();
            items.push_back({renderer, part, brush, distance});
            if (brush.shader->DrawsBehindWalls()) {
                items.push_back({renderer, part, BehindWalls(brush), distance});
            }
        }
    }
    // Up to the sky's queue the nearest come first, so that they can hide what lies behind before
    // it is shaded. Past it the farthest come first, as blending needs: distances 5 and 9 give the
    // keys -5 and -9, so 9 is drawn first. The sort is not stable, so the instance id and part
    // settle ties and keep the order the same from frame to frame.
    std::ranges::sort(items, {}, [](const DrawItem& item) {
        const int queue = item.brush.state.queue;
        return std::tuple(queue, queue > RenderQueue::Sky ? -item.distance : item.distance, item.renderer->InstanceId(),
                          item.part);
    });
    return items;
}

std::vector<DrawItem> SeenFrom(const View& view, std::vector<DrawItem> items) {
    const Frustum frustum(view);
    // Erasing keeps the order of the rest, so the list needs no second sort.
    std::erase_if(items, [&](const DrawItem& item) { return !frustum.Sees(item.renderer->WorldBounds()); });
    return items;
}

}  // namespace

CameraPainter::CameraPainter(Painter& painter) : _painter(painter), _items(painter) {}

void CameraPainter::Paint(Camera& camera, const Subject& subject, const RenderTarget& whole) {
    const PixelRect viewport = RoundedToPixels(camera.PixelViewport());
    // The viewport may reach beyond the target. It still sets the projection's scale, while this
    // intersection bounds the pixels that may be touched.
    const PixelRect area = viewport.Intersection(whole.area);
    if (area.IsEmpty()) {
        return;
    }
    const View view = camera.GetView();
    // Comes before the target is set, because it may update the shadows with the same painter.
    const ViewUniforms uniforms = UniformsFor(view, subject);
    const Material* sky = camera.Clear() == ClearMode::Sky ? RenderSettings::Current().skybox.Pointer() : nullptr;

    _painter.SetTarget({whole.texture, viewport});
    if (camera.Clear() != ClearMode::Nothing) {
        // With a skybox the colour is not cleared, as the sky is drawn later. In sky mode without
        // a skybox, the background colour is used instead.
        const bool fills = sky == nullptr && camera.Clear() != ClearMode::Depth;
        gl::Clear(fills ? std::optional(camera.BackgroundColor()) : std::nullopt, true,
                  area == whole.area ? std::nullopt : std::optional(area));
    }
    if (!subject.hidden.empty()) {
        // Nothing passes the depth test in front of the nearest depth, so those pixels are neither shaded nor written.
        for (const PixelRect& hidden : subject.hidden) {
            if (const PixelRect part = hidden.Intersection(area); !part.IsEmpty()) {
                gl::FillNearest(part);
            }
        }
        gl::SetScissor(area == whole.area ? std::nullopt : std::optional(area));
    }
    _viewport = viewport;
    _area = area;
    _scissor = area == whole.area ? std::nullopt : std::optional(area);
    // The doubled viewport starts half a size further out, so odd sizes are refused: 721 / 2 is
    // 360 in integers, which would move the middle. The doubled size must also fit the device's
    // limit.
    _guardBand = Rendering::Get().Batches() && viewport.width % 2 == 0 && viewport.height % 2 == 0 &&
                 2 * std::max(viewport.width, viewport.height) <= gl::LargestViewport();
    const std::vector<DrawItem> items = SortedItems(camera, view, subject.visible);
    // Each of a pixel's samples has a column and a row of its own.
    const int samples = whole.texture != nullptr ? whole.texture->Samples() : 1;
    // A 1280x720 viewport with 4 samples gives a grid of 5120x2880.
    const Vector2 sampleGrid = glm::ivec2(viewport.width, viewport.height) * samples;
    if (view.Zoom() < SlicingZoom) {
        DrawSlice(items, view, uniforms, sampleGrid, sky);
    } else {
        // Puts the full depth range back at the end of this branch, also after an exception, so
        // the effects and the overlay do not inherit a slice's range.
        const Finally restore([&] { _painter.SetDepthRange(0.0f, 1.0f); });
        const auto [close, distant] = Sliced(view);
        _painter.SetDepthRange(CloseSliceDepthShare, 1.0f);
        // The distant slice goes first and brings the sky. The close one gets none, since a second
        // sky would come after the distant picture. Its depths of 0 to 0.125 lie in front of the
        // distant slice's 0.125 to 1.
        DrawSlice(items, distant, uniforms, sampleGrid, sky);
        _painter.SetDepthRange(0.0f, CloseSliceDepthShare);
        DrawSlice(SeenFrom(close, items), close, uniforms, sampleGrid, nullptr);
    }

    // Effects come before the overlay, so what listeners draw there is not altered by them.
    ApplyEffects(camera, {whole.texture, area});
    if (camera.Overlay.HasListeners()) {
        CanvasPainter canvas(_painter, whole, area);
        camera.Overlay(canvas);
    }
}

ViewUniforms CameraPainter::UniformsFor(const View& view, const Subject& subject) {
    const RenderSettings& settings = RenderSettings::Current();
    // The sideways and upward extent by which the view rays are scaled. An orthographic view has
    // no opening angle, so its aspect stands in.
    const Vector2 spread = view.orthographic ? Vector2(view.aspect, 1.0f) : view.HalfSize();
    ViewUniforms uniforms{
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
        // The tests run from left to right, so shadows are not updated when their strength is zero
        // or nothing is visible. The uniforms then point to this painter's own shadows, so they
        // must not outlive it.
        if (sun->shadowStrength > 0.0f && !subject.visible.empty() &&
            _shadows.Update(_painter, *sun, subject.casters)) {
            uniforms.shadows = &_shadows;
        }
    }
    return uniforms;
}

// Takes the uniforms by value, so each slice sets its own matrix without touching the caller's
// copy.
void CameraPainter::DrawSlice(std::span<const DrawItem> items, const View& view, ViewUniforms uniforms,
                              Vector2 sampleGrid, const Material* sky) {
    uniforms.worldToClip = view.WorldToClip();
    _painter.SetView(uniforms);
    const auto blended =
        std::ranges::find_if(items, [](const DrawItem& item) { return item.brush.state.queue > RenderQueue::Sky; });
    DrawItems({items.begin(), blended}, view, uniforms, sampleGrid);
    if (sky != nullptr && _painter.SetBrush(Brush::Of(*sky))) {
        _painter.DrawCover();
    }
    DrawItems({blended, items.end()}, view, uniforms, sampleGrid);
}

void CameraPainter::DrawItems(std::span<const DrawItem> items, const View& view, const ViewUniforms& uniforms,
                              Vector2 sampleGrid) {
    if (items.empty()) {
        return;
    }
    if (!_guardBand) {
        _items.Draw(items, view, sampleGrid);
        return;
    }
    // Halving x and y in clip space, and doubling the viewport round the same middle, puts every corner on the same
    // place to the bit, since both are powers of two.
    ViewUniforms banded = uniforms;
    // The first index of a glm matrix is the column, so this scales the rows of x and y and leaves
    // depth and w alone. In a 1280 wide viewport at 0, x = 0.8 lands on 640 + 0.8 * 640 = 1152;
    // halved, in one 2560 wide at -640, it lands on 640 + 0.4 * 1280 = 1152 too.
    for (int column = 0; column < 4; ++column) {
        banded.worldToClip[column][0] *= 0.5f;
        banded.worldToClip[column][1] *= 0.5f;
    }
    _painter.SetView(banded);
    _painter.SetViewport({_viewport.x - _viewport.width / 2, _viewport.y - _viewport.height / 2, 2 * _viewport.width,
                          2 * _viewport.height});
    // The doubled viewport reaches past the camera's area, so a scissor is needed here even when
    // the area is the whole target.
    gl::SetScissor(_area);
    _items.Draw(items, view, sampleGrid);
    // The sky and the next run of items expect the plain viewport, scissor and matrix.
    _painter.SetViewport(_viewport);
    gl::SetScissor(_scissor);
    _painter.SetView(uniforms);
}

void CameraPainter::ApplyEffects(const Camera& camera, const RenderTarget& target) {
    std::vector<Ref<ImageEffect>> effects = camera.Owner().GetAll<ImageEffect>();
    std::erase_if(effects, [](const Ref<ImageEffect>& effect) { return !effect->Enabled(); });
    if (effects.empty()) {
        return;
    }
    RenderTexture* const drawn = target.texture;
    const bool whole = drawn != nullptr && target.area == PixelRect{0, 0, drawn->Width(), drawn->Height()};
    // A single effect that leaves the picture in place can work directly on a whole texture with
    // one sample, which saves the copy.
    if (whole && effects.size() == 1 && effects.front()->LeavesPicture() && drawn->Samples() == 1) {
        effects.front()->Apply(*drawn, target);
        return;
    }
    for (RenderTexture& picture : _effectPictures) {
        picture.SetSize(target.area.width, target.area.height);
    }
    _effectPictures[0].BindForDrawing();
    // The samples of all of a texture are resolved straight into the copy, and the last effect fills the picture that
    // is read, which then needs no resolving: two passes fewer, each of which the rasteriser would finish before the
    // next. An overlay draws into the samples, over what the effects made, so under one the samples take it.
    RenderTarget last = target;
    last.pastSamples = whole && drawn->Samples() > 1 && !camera.Overlay.HasListeners();
    if (last.pastSamples) {
        drawn->BindSamplesForReading();
    } else {
        _painter.SetSource(target.texture);
    }
    gl::CopyPixels(target.area);
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool isLast = i + 1 == effects.size();
        // The two pictures swap roles at each step. With three effects, the first reads picture 0
        // and writes 1, the second reads 1 and writes 0, and the third reads 0 and writes the
        // target.
        effects[i]->Apply(_effectPictures[i % 2], isLast ? last : RenderTarget(_effectPictures[1 - i % 2]));
    }
}

}  // namespace engine
