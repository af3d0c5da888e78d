/*
 * Implements damped motion, angles, projection and the turning of one vector towards another. Both
 * `SmoothDamp` overloads run one template whose state lives in the caller's `velocity`, so the
 * same variable must be passed at each step. `Slerp` and `RotateTowards` work out direction and
 * length separately and multiply them at the end; without two usable directions they fall back to
 * a straight-line blend or step.
 */
#include "engine/base/vector.h"

#include <algorithm>
#include <cmath>

#include "engine/base/rotation.h"

namespace engine {
namespace {

// Keeps `frequency` finite when `smoothTime` is zero or negative.
constexpr float ShortestSmoothSeconds = 1e-4f;

// The exact step of a critically damped spring, so the path does not depend on the frame rate.
template <typename Vector>
Vector DampedStep(const Vector& current, const Vector& target, Vector& velocity, float smoothTime, float deltaTime,
                  float maxSpeed) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    const float seconds = std::max(smoothTime, ShortestSmoothSeconds);
    const float frequency = 2.0f / seconds;
    const float decay = std::exp(-frequency * deltaTime);
    // A far target is pulled in to `maxSpeed * seconds` from `current`, and the spring aims at
    // that nearer point, `current - offset`.
    const Vector offset = ClampMagnitude(current - target, maxSpeed * seconds);
    const Vector drift = (velocity + offset * frequency) * deltaTime;
    // With a `smoothTime` of 0.2 the frequency is 10: a step of 0.1 from rest leaves (1 + 1) *
    // 0.368, about 74% of the offset, and two steps of 0.05 leave the same.
    const Vector next = current - offset + (offset + drift) * decay;
    // Positive when `next` lies beyond the real target as seen from `current`; the motion then
    // ends on the target, at rest.
    if (Dot(target - current, next - target) > 0.0f) {
        velocity = Vector(0.0f);
        return target;
    }
    velocity = (velocity - drift * frequency) * decay;
    return next;
}

// Turns the direction of `from` so many degrees towards `to`, as a unit vector.
Vector3 Turned(const Vector3& from, const Vector3& to, float degrees) {
    // The vector part of a rotation quaternion lies along its axis, so the whole turn supplies the
    // axis and `degrees` alone says how far.
    const Quaternion whole = FromToRotation(from, to);
    return AngleAxis(degrees, Vector3(whole.x, whole.y, whole.z)) * Normalized(from);
}

bool HaveDirections(const Vector3& a, const Vector3& b) {
    return Magnitude(a) > VectorTolerance && Magnitude(b) > VectorTolerance;
}

}  // namespace

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return DampedStep(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return DampedStep(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float Angle(const Vector2& from, const Vector2& to) {
    return Angle(Vector3(from, 0.0f), Vector3(to, 0.0f));
}

float Angle(const Vector3& from, const Vector3& to) {
    // An arc cosine would lose the hundredths of a degree that matter through a scope.
    return HaveDirections(from, to) ? std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * RadToDeg : 0.0f;
}

// The cross product shows the side of the turn: about `Axis::Up`, forward to right is +90 and
// right to forward is -90.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Project(const Vector3& vector, const Vector3& direction) {
    const Vector3 unit = Normalized(direction);
    return unit * Dot(vector, unit);
}

// A normal too short to have a direction projects to zero, so the vector comes back unchanged.
Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Slerp(const Vector3& from, const Vector3& to, float fraction) {
    if (!HaveDirections(from, to)) {
        return Lerp(from, to, fraction);
    }
    // Halfway from (2, 0, 0) to (0, 4, 0) is a turn of 45 degrees and a length of 3.
    return Turned(from, to, Angle(from, to) * Clamp01(fraction)) * Lerp(Magnitude(from), Magnitude(to), fraction);
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxLengthDelta) {
    if (!HaveDirections(current, target)) {
        return MoveTowards(current, target, maxLengthDelta);
    }
    const float length = MoveTowards(Magnitude(current), Magnitude(target), maxLengthDelta);
    const float degrees = maxRadians * RadToDeg;
    // Once the allowed turn covers the remaining angle, the target's own direction is taken, so
    // the turn cannot overshoot.
    return (degrees >= Angle(current, target) ? Normalized(target) : Turned(current, target, degrees)) * length;
}

}  // namespace engine
