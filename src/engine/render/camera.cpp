/*
 * Holds a camera's settings and turns points between world, viewport shares and target pixels. The
 * conversions start from the current settings and target size on each call, so nothing needs
 * refreshing after a change. Enabling and disabling keep the camera in the list that Rendering
 * owns, and drawing itself is passed on to Rendering.
 */
#include "engine/render/camera.h"

#include "engine/render/gpu.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Camera> registered;

}  // namespace

void Camera::Describe(Type<Camera>& type) {
    type.Field("fieldOfView", &Camera::_fieldOfView);
    type.Field("orthographic", &Camera::_orthographic);
    type.Field("orthographicSize", &Camera::_orthographicSize);
    type.Field("nearClip", &Camera::_nearClip);
    type.Field("farClip", &Camera::_farClip);
    type.Field("depth", &Camera::_depth);
    type.Field("cullingMask", &Camera::_cullingMask);
    type.Field("clear", &Camera::_clear);
    type.Field("backgroundColor", &Camera::_backgroundColor);
    type.Field("viewport", &Camera::_viewport);
    type.Field("follows", &Camera::_follows);
}

Ref<Camera> Camera::Main() {
    // Searches in the order in which the cameras were enabled, not the order of depth, so with two
    // tagged cameras the one enabled earlier wins.
    for (Camera* camera : Rendering::Get()._cameras) {
        if (camera->Owner().Tag() == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Ref<Camera>> Camera::All() {
    return Rendering::Get().CamerasInOrder();
}

// Both are replaced together, so a call without a tag also drops an earlier filter.
void Camera::SetReplacementShader(Ref<Shader> shader, std::string tag) {
    _replacementShader = std::move(shader);
    _replacementTag = std::move(tag);
}

void Camera::TakeFollowedView() {
    // A camera set to follow itself counts as following none.
    if (!_follows || _follows.Pointer() == this) {
        return;
    }
    const Camera& leader = *_follows;
    // Copies what the leader holds at this moment. If the leader follows a third camera, it must
    // have taken that view first, or this one gets the older values.
    Owner().SetPosition(leader.Owner().Position());
    Owner().SetRotation(leader.Owner().Rotation());
    _orthographic = leader._orthographic;
    _fieldOfView = leader._fieldOfView;
    _orthographicSize = leader._orthographicSize;
    _nearClip = leader._nearClip;
    _farClip = leader._farClip;
    _viewport = leader._viewport;
}

Vector2 Camera::TargetSize() const {
    return _targetTexture ? _targetTexture->Size() : Screen::Size();
}

Rect Camera::PixelViewport() const {
    // On a 1920x1080 target, a viewport from (0.5, 0) to (1, 1) becomes the pixels from (960, 0)
    // to (1920, 1080). The result is neither rounded nor cut to the target.
    return Rect::FromMinMax(_viewport.Min() * TargetSize(), _viewport.Max() * TargetSize());
}

float Camera::Aspect() const {
    // The floor of one pixel keeps an empty viewport or target from causing a division by zero.
    const Vector2 size = glm::max(PixelViewport().Size(), 1.0f);
    return size.x / size.y;
}

View Camera::GetView() const {
    return {.position = Owner().Position(),
            .rotation = Owner().Rotation(),
            .orthographic = _orthographic,
            .fieldOfView = _fieldOfView,
            .orthographicSize = _orthographicSize,
            .aspect = Aspect(),
            .nearClip = _nearClip,
            .farClip = _farClip};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    const Vector3 inViewport = WorldToViewportPoint(point);
    return {ViewportToScreenPoint(inViewport), inViewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    return GetView().WorldToViewport(point);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    return ViewportToWorldPoint({ScreenToViewportPoint(point), point.z});
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    return GetView().ViewportToWorld(point);
}

Vector2 Camera::ScreenToViewportPoint(Vector2 point) const {
    const Rect pixels = PixelViewport();
    return (point - pixels.Min()) / glm::max(pixels.Size(), 1.0f);
}

Vector2 Camera::ViewportToScreenPoint(Vector2 point) const {
    const Rect pixels = PixelViewport();
    return pixels.Min() + point * pixels.Size();
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    return ViewportPointToRay(ScreenToViewportPoint(point));
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    const View view = GetView();
    // Not the difference of two points in the world, which would lose the precision that a long shot needs.
    const Vector2 slope = _orthographic ? Vector2(0.0f) : (point * 2.0f - 1.0f) * view.HalfSize();
    return {view.ViewportToWorld({point, _nearClip}), view.rotation * Vector3(slope, 1.0f)};
}

void Camera::Render() {
    Rendering::Get().DrawCamera(*this, Gpu::Available());
}

void Camera::OnEnable() {
    Rendering::Get()._cameras.push_back(this);
}

// The list holds bare pointers, so a camera must leave it before it is destroyed.
void Camera::OnDisable() {
    std::erase(Rendering::Get()._cameras, this);
}

}  // namespace engine
