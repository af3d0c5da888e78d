#pragma once

#include <glm/glm.hpp>

#include "engine/base/scalar.h"

namespace engine {

/// Space is left-handed: x right, y up, z forward. Vectors start as zero and matrices as the identity.
/// `==` is exact; rules that compare positions use `Approximately`.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix4 = glm::mat4;

/// The unit vectors along the axes.
namespace Axis {
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
}  // namespace Axis

template <int N>
using VectorOf = glm::vec<N, float, glm::defaultp>;

/// Vectors closer than this are the same, and one shorter than this has no direction.
constexpr float VectorTolerance = 1e-5f;

template <int N>
float Dot(const VectorOf<N>& a, const VectorOf<N>& b) {
    return glm::dot(a, b);
}

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

template <int N>
float Magnitude(const VectorOf<N>& vector) {
    return glm::length(vector);
}

template <int N>
float SqrMagnitude(const VectorOf<N>& vector) {
    return glm::dot(vector, vector);
}

template <int N>
float Distance(const VectorOf<N>& a, const VectorOf<N>& b) {
    return glm::length(a - b);
}

/// A vector with no direction normalises to zero.
template <int N>
VectorOf<N> Normalized(const VectorOf<N>& vector) {
    const float length = Magnitude(vector);
    return length > VectorTolerance ? vector / length : VectorOf<N>(0.0f);
}

template <int N>
bool Approximately(const VectorOf<N>& a, const VectorOf<N>& b) {
    return SqrMagnitude(a - b) < VectorTolerance * VectorTolerance;
}

template <int N>
VectorOf<N> LerpUnclamped(const VectorOf<N>& from, const VectorOf<N>& to, float fraction) {
    return from + (to - from) * fraction;
}

template <int N>
VectorOf<N> Lerp(const VectorOf<N>& from, const VectorOf<N>& to, float fraction) {
    return LerpUnclamped(from, to, Clamp01(fraction));
}

template <int N>
VectorOf<N> ClampMagnitude(const VectorOf<N>& vector, float maxLength) {
    return SqrMagnitude(vector) > maxLength * maxLength ? Normalized(vector) * maxLength : vector;
}

/// Steps by at most `maxDistance` and never passes the target.
template <int N>
VectorOf<N> MoveTowards(const VectorOf<N>& current, const VectorOf<N>& target, float maxDistance) {
    const float distance = Distance(current, target);
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + (target - current) / distance * maxDistance;
}

/// See the `SmoothDamp` of one number.
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);

/// The angle between two directions in degrees, 0..180. An angle to a zero vector is 0.
float Angle(const Vector2& from, const Vector2& to);
float Angle(const Vector3& from, const Vector3& to);

/// As `Angle`, but negative when the turn goes the other way about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

/// The part of `vector` along `direction`, which need not be a unit vector.
Vector3 Project(const Vector3& vector, const Vector3& direction);
Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);

/// Blends the direction along the arc and the length in a line.
Vector3 Slerp(const Vector3& from, const Vector3& to, float fraction);

/// Turns by at most `maxRadians` and changes the length by at most `maxLengthDelta`.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthDelta);

inline Vector3 MultiplyPoint(const Matrix4& matrix, const Vector3& point) {
    return Vector3(matrix * Vector4(point, 1.0f));
}

inline Vector3 MultiplyVector(const Matrix4& matrix, const Vector3& vector) {
    return Vector3(matrix * Vector4(vector, 0.0f));
}

}  // namespace engine
