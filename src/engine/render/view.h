#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/rotation.h"

namespace engine {

/// Where a camera stands and how it projects, as plain data.
struct View {
    Vector3 position{0.0f};
    Quaternion rotation = NoRotation;
    bool orthographic = false;
    float fieldOfView = 60.0f;      // degrees, vertical
    float orthographicSize = 5.0f;  // half the height
    float aspect = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    Vector3 Forward() const { return rotation * Axis::Forward; }
    /// Half the width and height of what is seen: at a depth of 1, or at any depth when orthographic.
    Vector2 HalfSize() const;
    /// How many times larger things look than at a field of view of 60°.
    float Zoom() const;
    Matrix4 WorldToClip() const;

    /// x and y run from 0 to 1 across the view. z is the depth along `Forward`, and negative behind the camera.
    Vector3 WorldToViewport(const Vector3& point) const;
    Vector3 ViewportToWorld(const Vector3& point) const;
};

/// The space that a view sees.
class Frustum {
public:
    explicit Frustum(const View& view);

    /// May also hold for a box just outside a corner.
    bool Sees(const Bounds& box) const;

    /// Left, right, bottom, top, near and far, facing inwards.
    const std::array<Plane, 6>& Planes() const { return _planes; }

private:
    std::array<Plane, 6> _planes;
};

}  // namespace engine
