/*
 * Turns a camera's position, rotation and lens into a clip matrix, viewport conversions and six
 * culling planes. All of them start from the half size of the view, taken at distance one in
 * perspective and the same at every depth in orthographic, so drawing, picking and culling agree
 * on its edges. Camera space looks along positive z.
 */
#include "engine/render/view.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr float UnzoomedFieldOfView = 60.0f;
constexpr float NarrowestFieldOfView = 0.01f;
constexpr float WidestFieldOfView = 179.0f;

// The clamp keeps the tangent above zero and finite, since callers divide by it.
float HalfTangent(float degrees) {
    return std::tan(Clamp(degrees, NarrowestFieldOfView, WidestFieldOfView) * DegToRad / 2.0f);
}

/// The same, kept for the last field asked: every renderer's detail level asks for the zoom of each view in every
/// frame, and a view's field seldom changes.
float LastHalfTangent(float degrees) {
    // NAN equals nothing, so the first call on each thread computes.
    thread_local float lastDegrees = NAN;
    thread_local float lastTangent = NAN;
    if (degrees != lastDegrees) {
        lastDegrees = degrees;
        lastTangent = HalfTangent(degrees);
    }
    return lastTangent;
}

}  // namespace

Vector2 View::HalfSize() const {
    return Vector2(aspect, 1.0f) * (orthographic ? orthographicSize : HalfTangent(fieldOfView));
}

float View::Zoom() const {
    // A field of 60 gives 1, and one of 90 gives about 0.577 / 1 = 0.577.
    return orthographic ? 1.0f : HalfTangent(UnzoomedFieldOfView) / LastHalfTangent(fieldOfView);
}

Matrix4 View::WorldToClip() const {
    const Vector2 half = HalfSize();
    const Matrix4 projection = orthographic
                                   ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                   : glm::perspectiveLH_NO(2.0f * std::atan(half.y), aspect, nearClip, farClip);
    return projection * glm::translate(glm::mat4_cast(Inverse(rotation)), -position);
}

Vector3 View::WorldToViewport(const Vector3& point) const {
    const Vector3 local = Inverse(rotation) * (point - position);
    // A point level with the camera would divide by zero.
    const float spread = orthographic || local.z == 0.0f ? 1.0f : local.z;
    return {Vector2(local) / (HalfSize() * spread) * 0.5f + 0.5f, local.z};
}

Vector3 View::ViewportToWorld(const Vector3& point) const {
    const Vector2 across = (Vector2(point) * 2.0f - 1.0f) * HalfSize() * (orthographic ? 1.0f : point.z);
    return position + rotation * Vector3(across, point.z);
}

Frustum::Frustum(const View& view) {
    const auto plane = [&](const Vector3& point, const Vector3& normal) {
        return Plane::Through(view.position + view.rotation * point, view.rotation * Normalized(normal));
    };
    const auto side = [&](const Vector3& inwards, float half) {
        // In perspective the sides meet at the camera: the left edge (-half, 0, 1) is
        // perpendicular to (1, 0, half).
        return view.orthographic ? plane(-inwards * half, inwards)
                                 : plane(Vector3(0.0f), inwards + Axis::Forward * half);
    };
    const Vector2 half = view.HalfSize();
    _planes = {side(Axis::Right, half.x),
               side(Axis::Left, half.x),
               side(Axis::Up, half.y),
               side(Axis::Down, half.y),
               plane(Axis::Forward * view.nearClip, Axis::Forward),
               plane(Axis::Forward * view.farClip, Axis::Back)};
}

bool Frustum::Sees(const Bounds& box) const {
    return std::ranges::all_of(_planes, [&](const Plane& plane) {
        // The dot product is the box's reach along the normal, so a box that straddles a plane
        // still counts as seen.
        return plane.DistanceTo(box.center) >= -Dot(glm::abs(plane.normal), box.extents);
    });
}

}  // namespace engine
