#include "engine/render/rendering.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/camera_painter.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/gl/program.h"
#include "engine/render/gpu.h"
#include "engine/render/image_effects.h"
#include "engine/render/material.h"
#include "engine/render/painter.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

constexpr int ShadowQualityLevel = 1;
constexpr int SmoothQualityLevel = 2;
/// How far into an opaque cover the cameras behind it still draw: beyond the reach of smooth edges.
constexpr int CoverMargin = 6;
/// Each hidden area costs every camera behind it a clear of its own depth, which a software rasteriser's driver makes
/// as a draw of its own, some 50,000 instructions on the main thread: about what shading 300 pixels costs its
/// threads. The smaller covers, such as a button's, which leave a few pixels inside their margins, are drawn behind.
constexpr int LeastHiddenPixels = 64 * 64;

/// Among those that draw on the screen; none if all are orthographic.
const Camera* LastWithPerspective(const std::vector<Ref<Camera>>& cameras) {
    const Camera* last = nullptr;
    for (const Camera* camera : cameras) {
        if (!camera->Orthographic() && !camera->TargetTexture()) {
            last = camera;
        }
    }
    return last;
}

/// What is left of `whole` outside `covered`, in upright rectangles that do not overlap.
std::vector<PixelRect> Uncovered(const PixelRect& whole, std::span<const PixelRect> covered) {
    std::vector<int> xs{whole.x, whole.x + whole.width};
    std::vector<int> ys{whole.y, whole.y + whole.height};
    for (const PixelRect& area : covered) {
        const PixelRect part = area.Intersection(whole);
        if (!part.IsEmpty()) {
            xs.insert(xs.end(), {part.x, part.x + part.width});
            ys.insert(ys.end(), {part.y, part.y + part.height});
        }
    }
    for (std::vector<int>* edges : {&xs, &ys}) {
        std::ranges::sort(*edges);
        edges->erase(std::ranges::unique(*edges).begin(), edges->end());
    }
    const auto isCovered = [&](int x, int y) {
        return std::ranges::any_of(covered, [&](const PixelRect& area) {
            return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
        });
    };
    // Each band between two edges across is cut into the runs of cells that show.
    std::vector<PixelRect> shown;
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        const int height = ys[row + 1] - ys[row];
        for (size_t column = 0; column + 1 < xs.size();) {
            if (isCovered(xs[column], ys[row])) {
                ++column;
                continue;
            }
            size_t end = column + 1;
            while (end + 1 < xs.size() && !isCovered(xs[end], ys[row])) {
                ++end;
            }
            const PixelRect run{xs[column], ys[row], xs[end] - xs[column], height};
            // A run as wide as one right below it in the band before makes that one taller.
            const auto below = std::ranges::find_if(shown, [&](const PixelRect& earlier) {
                return earlier.x == run.x && earlier.width == run.width && earlier.y + earlier.height == run.y;
            });
            if (below != shown.end()) {
                below->height += run.height;
            } else {
                shown.push_back(run);
            }
            column = end;
        }
    }
    return shown;
}

bool HasEffects(const Camera& camera) {
    return std::ranges::any_of(camera.Owner().GetAll<ImageEffect>(),
                               [](const Ref<ImageEffect>& effect) { return effect->Enabled(); });
}

/// Whether all the pixels that `bounds` could cover lie within one of `hidden`.
bool IsHidden(const Bounds& bounds, const Matrix4& worldToClip, const Rect& viewport,
              std::span<const PixelRect> hidden) {
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 side((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                           (corner & 4) != 0 ? 1.0f : -1.0f);
        const glm::vec4 clip = worldToClip * glm::vec4(bounds.center + bounds.extents * side, 1.0f);
        if (clip.w <= 0.0f) {
            return false;
        }
        const Vector2 pixel = viewport.Min() + (Vector2(clip) / clip.w + 1.0f) * 0.5f * viewport.Size();
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    // A pixel is drawn when its centre is inside, so a margin of one keeps any rounding on the safe side.
    low -= 1.0f;
    high += 1.0f;
    return std::ranges::any_of(hidden, [&](const PixelRect& area) {
        return low.x >= area.x && low.y >= area.y && high.x <= area.x + area.width && high.y <= area.y + area.height;
    });
}

}  // namespace

Rendering::Sight::Sight(const Camera& camera) : view(camera.GetView()), frustum(view), mask(camera.CullingMask()) {}

bool Rendering::Sight::Sees(const Renderer& renderer) const {
    return mask.Contains(renderer.Owner().Layer()) && frustum.Sees(renderer.WorldBounds()) &&
           renderer.IsChosenDetail(&view);
}

Rendering::Rendering() = default;
Rendering::~Rendering() = default;

bool Rendering::Batches() const {
    return _batches.value_or(Gpu::IsSoftware());
}

Image Rendering::Screenshot() {
    if (!Gpu::Available()) {
        throw Error("A screenshot needs a graphics device");
    }
    DrawFrame(true);
    GetPainter().SetSource(nullptr);
    Image picture = gl::ReadPixels(Screen::Width(), Screen::Height());
    const std::span<uint8_t> bytes = picture.Bytes();
    for (size_t alpha = 3; alpha < bytes.size(); alpha += 4) {
        bytes[alpha] = UINT8_MAX;
    }
    return picture;
}

void Rendering::OnDraw() {
    DrawFrame(Runtime::Current().Rasterises() && Gpu::Available());
}

Painter& Rendering::GetPainter() {
    if (!_painter) {
        _painter = std::make_unique<Painter>(_globals);
        _cameraPainter = std::make_unique<CameraPainter>(*_painter);
    }
    _painter->SetQuality(_qualityLevel, _maximumShaderLod);
    return *_painter;
}

void Rendering::Add(Renderer& renderer) {
    renderer._slot = _renderers.size();
    _renderers.push_back(&renderer);
    if (renderer._drawHooked) {
        _hooked.push_back(&renderer);
    }
}

void Rendering::Remove(Renderer& renderer) {
    if (renderer._slot) {
        if (renderer._drawHooked) {
            std::erase(_hooked, &renderer);
        }
        _renderers.back()->_slot = renderer._slot;
        _renderers[*renderer._slot] = _renderers.back();
        _renderers.pop_back();
        renderer._slot.reset();
    }
}

std::vector<Ref<Camera>> Rendering::CamerasInOrder() const {
    std::vector<Ref<Camera>> cameras(_cameras.begin(), _cameras.end());
    // A camera that follows another draws right before it.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) {
        const Camera& leader = camera->Follows() ? *camera->Follows() : *camera;
        return std::tuple(leader.TargetTexture() == nullptr, leader.Depth(), camera->Follows() == nullptr);
    });
    return cameras;
}

void Rendering::DrawFrame(bool rasterise) {
    // A frame whose showing the window put off must be shown before this one draws over it.
    Gpu::ShowPending();
    const std::vector<Ref<Camera>> cameras = CamerasInOrder();
    // Smooth edges make every pixel several times dearer, and the flat interface on top has no need of them.
    const Camera* lastSmooth = _qualityLevel >= SmoothQualityLevel ? LastWithPerspective(cameras) : nullptr;
    if (rasterise) {
        BeginPicture(lastSmooth != nullptr);
    }
    const std::vector<std::vector<PixelRect>> hidden = rasterise ? HiddenAreas(cameras) : decltype(hidden)();
    std::vector<Sight> sights;
    sights.reserve(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Ref<Camera>& camera = cameras[i];
        const bool leaderOff = camera && camera->Follows() && !camera->Follows()->IsActiveAndEnabled();
        _hidden = hidden.empty() ? std::span<const PixelRect>() : hidden[i];
        if (camera && camera->IsActiveAndEnabled() && !leaderOff) {
            camera->TakeFollowedView();
            sights.emplace_back(*camera);
            Log::Guard([&] { DrawCamera(*camera, rasterise); });
        }
        if (camera && camera == lastSmooth) {
            EndSmoothing();
        }
    }
    _hidden = {};
    _lastSights = std::move(sights);
    if (rasterise) {
        FinishPicture();
    }
    if (Gpu::ContextId() != 0) {
        gl::Program::EndFrame();
    }
}

std::vector<std::vector<PixelRect>> Rendering::HiddenAreas(const std::vector<Ref<Camera>>& cameras) {
    std::vector<std::vector<PixelRect>> hidden(cameras.size());
    std::vector<PixelRect> covered;
    for (size_t i = cameras.size(); i-- > 0;) {
        hidden[i] = covered;
        const Ref<Camera>& camera = cameras[i];
        if (camera && camera->IsActiveAndEnabled() && !camera->TargetTexture() && camera->Covers.HasListeners()) {
            std::vector<PixelRect> areas;
            Log::Guard([&] { camera->Covers(areas); });
            // Pixels that show beside a cover keep all that smoothing and filtering read around them.
            for (const PixelRect& area : areas) {
                const PixelRect inner{area.x + CoverMargin, area.y + CoverMargin, area.width - 2 * CoverMargin,
                                      area.height - 2 * CoverMargin};
                const auto holds = [&](const PixelRect& outer) { return outer.Intersection(inner) == inner; };
                if (inner.width * inner.height >= LeastHiddenPixels && std::ranges::none_of(covered, holds)) {
                    std::erase_if(covered, [&](const PixelRect& held) { return inner.Intersection(held) == held; });
                    covered.push_back(inner);
                }
            }
        }
    }
    return hidden;
}

RenderTarget Rendering::Frame() const {
    return {nullptr, {0, 0, Screen::Width(), Screen::Height()}};
}

void Rendering::BeginPicture(bool smooth) {
    _smoothing = smooth;
    if (!smooth) {
        _smoothFrame.reset();
    } else if (_smoothFrame) {
        _smoothFrame->SetSize(Screen::Width(), Screen::Height());
    } else {
        // The cameras draw on the window, with its depth; this only takes the picture for the smoothing.
        _smoothFrame =
            std::make_unique<RenderTexture>(Screen::Width(), Screen::Height(), RenderTextureOptions{.depth = false});
    }
    Painter& painter = GetPainter();
    painter.count = {};
    painter.SetTarget(Frame());
    gl::Clear(Colors::Black, true, std::nullopt);
}

void Rendering::EndSmoothing() {
    if (std::exchange(_smoothing, false)) {
        if (!_smoothEdges) {
            _smoothEdges = Assets::Create<Material>("Hidden/SmoothEdges");
        }
        _smoothEdges->SetVector("_TexelSize", {_smoothFrame->TexelSize(), 0.0f, 0.0f});
        const PixelRect window = Frame().area;
        Painter& painter = GetPainter();
        painter.SetSource(nullptr);
        painter.SetTarget(RenderTarget(*_smoothFrame));
        if (_hidden.empty()) {
            gl::CopyPixels(window);
            Blit(*_smoothFrame, Frame(), *_smoothEdges);
        } else {
            // Only what shows is smoothed, and its reads reach less far round it than the margin.
            const std::vector<PixelRect> uncovered = Uncovered(window, _hidden);
            for (const PixelRect& shown : uncovered) {
                const PixelRect read{shown.x - CoverMargin, shown.y - CoverMargin, shown.width + 2 * CoverMargin,
                                     shown.height + 2 * CoverMargin};
                gl::CopyPixels(read.Intersection(window), true);
            }
            Brush brush = Brush::Of(*_smoothEdges);
            brush.picture = _smoothFrame.get();
            brush.state.depthTest = false;
            brush.state.doubleSided = true;
            painter.SetTarget(Frame());
            if (painter.SetBrush(brush)) {
                for (const PixelRect& shown : uncovered) {
                    gl::SetScissor(shown);
                    painter.DrawCover();
                }
            }
        }
        GetPainter().SetTarget(Frame());
        gl::Clear(std::nullopt, true, std::nullopt);
    }
}

void Rendering::FinishPicture() {
    EndSmoothing();
    Painter& painter = GetPainter();
    painter.SetTarget(Frame());
    if (Overlay.HasListeners()) {
        CanvasPainter canvas(painter, Frame(), Frame().area);
        Log::Guard([&] { Overlay(canvas); });
    }
    _lastDrawCount = painter.count;
}

void Rendering::DrawCamera(Camera& camera, bool rasterise) {
    camera.TakeFollowedView();
    RunHooks(camera);
    if (!rasterise || camera.IsDestroyed()) {
        return;
    }
    const Sight sight(camera);
    // Effects may read any pixel of the picture, so a camera that has them draws all of it. The areas are the window's,
    // and a picture drawn on demand in the middle of a frame has its own.
    const bool whole = camera.TargetTexture() || HasEffects(camera);
    const std::span<const PixelRect> hidden = whole ? std::span<const PixelRect>() : _hidden;
    const Matrix4 worldToClip = sight.view.WorldToClip();
    const Rect viewport = camera.PixelViewport();
    std::vector<Renderer*> visible;
    std::ranges::copy_if(_renderers, std::back_inserter(visible), [&](const Renderer* renderer) {
        return sight.Sees(*renderer) &&
               (hidden.empty() || !IsHidden(renderer->WorldBounds(), worldToClip, viewport, hidden));
    });
    CameraPainter::Subject subject{.visible = visible, .sun = _suns.empty() ? nullptr : _suns.back(), .hidden = hidden};
    if (_qualityLevel >= ShadowQualityLevel) {
        subject.casters = _renderers;
    }
    GetPainter();
    _cameraPainter->Paint(camera, subject, camera.TargetTexture() ? RenderTarget(*camera.TargetTexture()) : Frame());
}

void Rendering::RunHooks(Camera& camera) {
    if (std::ranges::count(_hookedCameras, &camera) > 0) {
        return;
    }
    _hookedCameras.push_back(&camera);
    const Finally done([&] { _hookedCameras.pop_back(); });
    Log::Guard([&] { camera.BeforeDraw(); });

    // Worked out for the first renderer that has a hook: most cameras have none in view, or none at all.
    std::optional<Sight> sight;
    std::vector<Renderer*> seen;
    for (Renderer* renderer : _hooked) {
        if (renderer->BeforeDraw.HasListeners() && (sight ? *sight : sight.emplace(camera)).Sees(*renderer)) {
            seen.push_back(renderer);
        }
    }
    // In the order of all renderers, as if they had all been looked at.
    std::ranges::sort(seen, {}, [](const Renderer* renderer) { return *renderer->_slot; });
    const std::vector<Ref<Renderer>> hooked(seen.begin(), seen.end());
    for (const Ref<Renderer>& renderer : hooked) {
        if (renderer) {
            Log::Guard([&] { renderer->BeforeDraw(camera); });
        }
    }
}

}  // namespace engine
