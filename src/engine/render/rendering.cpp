#include "engine/render/rendering.h"

#include <algorithm>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/camera_painter.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

constexpr int ShadowQualityLevel = 1;
constexpr int SmoothQualityLevel = 2;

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
    const std::vector<Ref<Camera>> cameras = CamerasInOrder();
    // Smooth edges make every pixel several times dearer, and the flat interface on top has no need of them.
    const Camera* lastSmooth = _qualityLevel >= SmoothQualityLevel ? LastWithPerspective(cameras) : nullptr;
    if (rasterise) {
        BeginPicture(lastSmooth != nullptr);
    }
    std::vector<Sight> sights;
    for (const Ref<Camera>& camera : cameras) {
        const bool leaderOff = camera && camera->Follows() && !camera->Follows()->IsActiveAndEnabled();
        if (camera && camera->IsActiveAndEnabled() && !leaderOff) {
            camera->TakeFollowedView();
            sights.emplace_back(*camera);
            Log::Guard([&] { DrawCamera(*camera, rasterise); });
        }
        if (camera && camera == lastSmooth) {
            EndSmoothing();
        }
    }
    _lastSights = std::move(sights);
    if (rasterise) {
        FinishPicture();
    }
}

RenderTarget Rendering::Frame() const {
    return {_smoothing ? _smoothFrame.get() : nullptr, {0, 0, Screen::Width(), Screen::Height()}};
}

void Rendering::BeginPicture(bool smooth) {
    _smoothing = smooth;
    if (!smooth) {
        _smoothFrame.reset();
    } else if (_smoothFrame) {
        _smoothFrame->SetSize(Screen::Width(), Screen::Height());
    } else {
        _smoothFrame = std::make_unique<RenderTexture>(Screen::Width(), Screen::Height());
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
        Blit(*_smoothFrame, Frame(), *_smoothEdges);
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
    std::vector<Renderer*> visible;
    std::ranges::copy_if(_renderers, std::back_inserter(visible),
                         [&](const Renderer* renderer) { return sight.Sees(*renderer); });
    CameraPainter::Subject subject{.visible = visible, .sun = _suns.empty() ? nullptr : _suns.back()};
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

    const Sight sight(camera);
    std::vector<Renderer*> seen;
    for (Renderer* renderer : _hooked) {
        if (renderer->BeforeDraw.HasListeners() && sight.Sees(*renderer)) {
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
