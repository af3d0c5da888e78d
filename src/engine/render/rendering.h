#pragma once

#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/event.h"
#include "engine/render/image.h"
#include "engine/render/render_settings.h"
#include "engine/render/view.h"
#include "engine/scene/layers.h"
#include "engine/scene/system.h"

namespace engine {

class Camera;
class CameraPainter;
class Canvas;
class Material;
class Painter;
class RenderTexture;
class Renderer;
class Sun;
struct RenderTarget;

/// What was sent to the graphics device.
struct DrawCount {
    int draws = 0;
    int triangles = 0;
};

/// Draws each frame: the cameras in their order, and then the overlay. Without a graphics device, or on a frame that
/// makes no picture, visibility and the before-draw hooks still work.
class Rendering : public System {
public:
    /// Level 0 has plain skies and water and coarser detail levels, 1 adds the sun's shadows, and 2 smooth edges.
    static constexpr int QualityLevelCount = 3;

    static Rendering& Get() { return System::Get<Rendering>(); }

    Rendering();
    ~Rendering() override;

    /// Raised after all cameras, to draw over the whole screen, and only when a picture is made.
    Event<Canvas&> Overlay;

    RenderSettings& Settings() { return _settings; }
    /// Values for properties that a shader uses and does not declare.
    MaterialProperties& Globals() { return _globals; }

    int QualityLevel() const { return _qualityLevel; }
    /// Clamped to the levels that there are.
    void SetQualityLevel(int level) { _qualityLevel = Clamp(level, 0, QualityLevelCount - 1); }
    /// See `Shader::SetMaximumLod`.
    int MaximumShaderLod() const { return _maximumShaderLod; }
    void SetMaximumShaderLod(int lod) { _maximumShaderLod = lod; }

    /// Whether triangles are sifted and batched on the processor: unless set, only for a software rasteriser.
    bool Batches() const;
    void SetBatches(bool batches) { _batches = batches; }

    /// Draws the frame again and gives the picture. An `Error` without a graphics device.
    Image Screenshot();

    /// Of the last frame that made a picture.
    const DrawCount& LastDrawCount() const { return _lastDrawCount; }

    void OnDraw() override;

    /// For the engine's drawing. Needs a context.
    Painter& GetPainter();

private:
    friend class Camera;
    friend class DrawHook;
    friend class Renderer;
    friend class Sun;

    /// What one camera sees.
    struct Sight {
        explicit Sight(const Camera& camera);
        bool Sees(const Renderer& renderer) const;

        View view;
        Frustum frustum;
        LayerMask mask;
    };

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    std::vector<Ref<Camera>> CamerasInOrder() const;

    void DrawFrame(bool rasterise);
    /// For each camera, what those after it on the window cover.
    static std::vector<std::vector<PixelRect>> HiddenAreas(const std::vector<Ref<Camera>>& cameras);
    RenderTarget Frame() const;
    void BeginPicture(bool smooth);
    void EndSmoothing();
    void FinishPicture();
    void DrawCamera(Camera& camera, bool rasterise);
    void RunHooks(Camera& camera);

    RenderSettings _settings;
    MaterialProperties _globals;
    int _qualityLevel = 1;
    int _maximumShaderLod = std::numeric_limits<int>::max();
    std::optional<bool> _batches;

    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    /// Those of `_renderers` whose before-draw hooks have had a listener, in no order.
    std::vector<Renderer*> _hooked;
    std::vector<Sun*> _suns;
    std::vector<Sight> _lastSights;
    /// Those whose hooks are running, which must not run again from inside.
    std::vector<Camera*> _hookedCameras;

    std::unique_ptr<Painter> _painter;
    std::unique_ptr<CameraPainter> _cameraPainter;
    /// While edges are smooth, a copy of what the cameras drew on the window, which is then smoothed back onto it.
    std::unique_ptr<RenderTexture> _smoothFrame;
    Ref<Material> _smoothEdges;
    bool _smoothing = false;
    /// What the camera being drawn, and the smoothing after it, leave out.
    std::span<const PixelRect> _hidden;
    DrawCount _lastDrawCount;
};

}  // namespace engine
