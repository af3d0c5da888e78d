#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/base/vector.h"

namespace engine {

/// Starts as no rotation. `rotation * vector` turns a vector, and `a * b` applies `b` first.
/// Mind that the constructor takes (w, x, y, z).
using Quaternion = glm::quat;

inline constexpr Quaternion NoRotation{1.0f, 0.0f, 0.0f, 0.0f};

/// Euler angles are degrees, applied about z, then x, then y. Positive x looks down and positive y turns right.
Quaternion FromEuler(const Vector3& degrees);
Quaternion FromEuler(float x, float y, float z);

/// Each angle is in 0..360.
Vector3 ToEuler(const Quaternion& rotation);

/// A zero axis gives no rotation.
Quaternion AngleAxis(float degrees, const Vector3& axis);

/// Points z along `forward` with y as near `up` as it can be. A zero `forward` gives no rotation.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Axis::Up);

/// The shortest rotation that takes one direction to the other.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

inline Quaternion Inverse(const Quaternion& rotation) {
    return glm::conjugate(rotation);
}

/// The angle between two rotations in degrees, 0..180.
float Angle(const Quaternion& from, const Quaternion& to);
bool Approximately(const Quaternion& a, const Quaternion& b);

/// Rotations blend the short way, and the fraction is clamped.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float fraction);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float fraction);
Quaternion RotateTowards(const Quaternion& current, const Quaternion& target, float maxDegrees);

/// The matrix that scales, then rotates, then moves.
Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace engine
