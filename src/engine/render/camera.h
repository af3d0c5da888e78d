#pragma once

#include <string>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class Canvas;

/// What a camera wipes from its viewport before it draws. All but `Nothing` wipe the depth.
enum class ClearMode { Sky, Color, Depth, Nothing };

/// Draws the renderers of some layers on every frame while it is enabled, as seen along its object's forward axis.
/// Cameras with a target texture draw first, and then the others by rising depth, each over those before.
/// Screen points are pixels of the whole screen, or of the target texture, with the origin bottom left.
class Camera : public Component {
public:
    static void Describe(Type<Camera>& type);

    /// The first enabled camera whose object is tagged "MainCamera", or none.
    static Ref<Camera> Main();
    /// The enabled cameras, in the order in which they draw.
    static std::vector<Ref<Camera>> All();

    /// Raised before it culls, also on frames that make no picture.
    Event<> BeforeDraw;
    /// Raised after its renderers and image effects, and only when a picture is made.
    Event<Canvas&> Overlay;
    /// Raised when a picture is made, before any camera draws, to gather the areas of the window that this camera will
    /// fill with opaque colour. The cameras that draw on the window before it leave those areas out, all but a margin
    /// round each, unless what is left is too small to be worth it.
    Event<std::vector<PixelRect>&> Covers;

    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Half the height of an orthographic view.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClip() const { return _nearClip; }
    void SetNearClip(float distance) { _nearClip = distance; }
    float FarClip() const { return _farClip; }
    void SetFarClip(float distance) { _farClip = distance; }

    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    ClearMode Clear() const { return _clear; }
    void SetClear(ClearMode mode) { _clear = mode; }
    const Color& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }

    /// As shares of the target. It may reach beyond it.
    const Rect& Viewport() const { return _viewport; }
    void SetViewport(const Rect& viewport) { _viewport = viewport; }
    /// None for the screen.
    const Ref<RenderTexture>& TargetTexture() const { return _targetTexture; }
    void SetTargetTexture(Ref<RenderTexture> texture) { _targetTexture = std::move(texture); }

    /// Another camera whose view this one takes just before it draws: place, turn, projection, clip planes and
    /// viewport. Layers, clearing and target stay its own. It draws only while that one is enabled, and right before
    /// it, so that its picture is ready for that one's image effects. Give it a target of that one's size to match it
    /// pixel for pixel. None is a view of its own.
    const Ref<Camera>& Follows() const { return _follows; }
    void SetFollows(Ref<Camera> camera) { _follows = std::move(camera); }
    /// Takes the followed camera's view now; nothing without one.
    void TakeFollowedView();

    /// Draws everything with this shader and each material's values; with a `tag`, only what has a shader of that tag.
    /// None ends it.
    void SetReplacementShader(Ref<Shader> shader, std::string tag = {});
    const Ref<Shader>& ReplacementShader() const { return _replacementShader; }
    const std::string& ReplacementTag() const { return _replacementTag; }

    Vector2 TargetSize() const;
    Rect PixelViewport() const;
    float Aspect() const;
    View GetView() const;

    /// z is the depth in front of the camera, and negative behind it.
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector2 ScreenToViewportPoint(Vector2 point) const;
    Vector2 ViewportToScreenPoint(Vector2 point) const;
    /// The ray starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;
    Ray ViewportPointToRay(Vector2 point) const;

    /// Draws now, enabled or not, and whether or not this frame makes a picture.
    void Render();

private:
    void OnEnable() override;
    void OnDisable() override;

    float _fieldOfView = 60.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _nearClip = 0.3f;
    float _farClip = 3000.0f;
    float _depth = 0.0f;
    LayerMask _cullingMask = LayerMask::All();
    ClearMode _clear = ClearMode::Sky;
    Color _backgroundColor = Colors::Black;
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};

    Ref<RenderTexture> _targetTexture;
    Ref<Camera> _follows;
    Ref<Shader> _replacementShader;
    std::string _replacementTag;
};

}  // namespace engine
