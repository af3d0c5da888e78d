/*
 * Builds, compares and blends rotations held as quaternions. Angles come in and go out in degrees
 * and turn to radians only for the trigonometry. AngleAxis is the base for FromEuler and
 * FromToRotation and absorbs zero axes for them, while RotateTowards is a Slerp whose fraction
 * comes from Angle.
 */
#include "engine/base/rotation.h"

#include <cmath>

namespace engine {
namespace {

constexpr float SameRotationDegrees = 0.01f;

// atan2 gives -180..180, so -90 becomes 270. A negative within the noise becomes 0, since adding
// 360 would report almost a full turn for none.
float WrappedDegrees(double radians) {
    constexpr double RoundingNoiseDegrees = 1e-4;
    const double degrees = radians * 180.0 / std::numbers::pi;
    if (degrees < -RoundingNoiseDegrees) {
        return static_cast<float>(degrees + 360.0);
    }
    return degrees <= 0.0 ? 0.0f : static_cast<float>(degrees);
}

// Within about 26 degrees of vertical, Up would leave too short a projection, so Right takes its
// place.
Vector3 AnyPerpendicular(const Vector3& unit) {
    return Normalized(std::abs(unit.y) < 0.9f ? ProjectOnPlane(Axis::Up, unit) : ProjectOnPlane(Axis::Right, unit));
}

}  // namespace

Quaternion FromEuler(const Vector3& degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) * AngleAxis(degrees.z, Axis::Forward);
}

Quaternion FromEuler(float x, float y, float z) {
    return FromEuler(Vector3(x, y, z));
}

// Reads the angles from the turned axes, which are the matrix's columns. Pitch stays within 90
// degrees of level, so other angles than those put in can come back: FromEuler(100, 0, 0) gives
// about (80, 180, 180), the same rotation.
Vector3 ToEuler(const Quaternion& rotation) {
    constexpr double StraightUpCosine = 1e-5;
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0];
    const glm::dvec3 up = axes[1];
    const glm::dvec3 forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = WrappedDegrees(std::atan2(-forward.y, level));
    if (level < StraightUpCosine) {
        // Turning and rolling are the same thing here, so all of it is read as a turn.
        return {pitch, WrappedDegrees(std::atan2(-right.z, right.x)), 0.0f};
    }
    return {pitch, WrappedDegrees(std::atan2(forward.x, forward.z)), WrappedDegrees(std::atan2(right.y, up.y))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float length = Magnitude(axis);
    return length > 0.0f ? glm::angleAxis(degrees * DegToRad, axis / length) : NoRotation;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    const Vector3 x = Normalized(Cross(Normalized(up), z));
    // Happens when `forward` is zero or runs along `up`, which leaves no sideways axis to build
    // on.
    if (x == Vector3(0.0f)) {
        return FromToRotation(Axis::Forward, z);
    }
    return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 start = Normalized(from);
    const Vector3 end = Normalized(to);
    const Vector3 axis = Cross(start, end);
    // Opposite directions have no cross product to turn about, so any perpendicular serves. Equal
    // ones go on to a zero axis and give no rotation.
    if (Dot(start, end) < 0.0f && Magnitude(axis) < VectorTolerance) {
        return AngleAxis(180.0f, AnyPerpendicular(start));
    }
    return AngleAxis(Angle(start, end), axis);
}

float Angle(const Quaternion& from, const Quaternion& to) {
    const Quaternion turn = Inverse(from) * to;
    // q and -q are the same rotation, so the sign of w is dropped, which keeps the angle within
    // 180.
    return 2.0f * std::atan2(Magnitude(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

bool Approximately(const Quaternion& a, const Quaternion& b) {
    return Angle(a, b) < SameRotationDegrees;
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float fraction) {
    const float t = Clamp01(fraction);
    // Flipping `to` when the dot product is negative makes the blend take the short way.
    return glm::normalize(from * (1.0f - t) + to * (t * Sign(glm::dot(from, to))));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float fraction) {
    return glm::normalize(glm::slerp(from, to, Clamp01(fraction)));
}

Quaternion RotateTowards(const Quaternion& current, const Quaternion& target, float maxDegrees) {
    const float degrees = Angle(current, target);
    // With 90 degrees to go and 30 allowed, the fraction is 1/3. The test for 0 keeps a negative
    // `maxDegrees` from dividing by zero.
    return degrees <= maxDegrees || degrees == 0.0f ? target : Slerp(current, target, maxDegrees / degrees);
}

Matrix4 ComposeMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0.0f), Vector4(axes[1] * scale.y, 0.0f), Vector4(axes[2] * scale.z, 0.0f),
            Vector4(position, 1.0f)};
}

}  // namespace engine
