/*
 * Scalar helpers for easing, wrapping, rounding and comparing numbers. The angle functions rest on
 * Repeat, and the conversions to integers all end in Saturated, so that none casts a value its
 * type cannot hold.
 */
#include "engine/base/scalar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/vector.h"

namespace engine {
namespace {

constexpr float FullTurn = 360.0f;
constexpr float HalfTurn = 180.0f;

template <typename Integer>
Integer Saturated(double value) {
    using Limits = std::numeric_limits<Integer>;
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // The largest int64_t becomes 2^63 as a double, one more than the type holds, so equality must
    // saturate too.
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

}  // namespace

float SmoothStep(float from, float to, float fraction) {
    const float t = Clamp01(fraction);
    // A quarter of the way gives 0.0625 * 2.5, about 0.16.
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vector2 speed(velocity, 0.0f);
    const Vector2 next =
        SmoothDamp(Vector2(current, 0.0f), Vector2(target, 0.0f), speed, smoothTime, deltaTime, maxSpeed);
    velocity = speed.x;
    return next.x;
}

// Repeat(-30, 360) is -30 + 360 = 330. A tiny negative value can round up to `length` itself, so
// the upper end is included.
float Repeat(float value, float length) {
    return length == 0.0f ? 0.0f : Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

// With a length of 3, a value of 4 gives 3 - |4 - 3| = 2, on the way back.
float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, length * 2.0f) - length);
}

// From 10 to 350 the difference of 340 becomes -20. A half turn comes out as +180, whichever way
// it was asked.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, FullTurn);
    return turn > HalfTurn ? turn - FullTurn : turn;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float fraction) {
    return from + DeltaAngle(from, to) * Clamp01(fraction);
}

float Round(float value) {
    return std::nearbyint(value);
}

double Round(double value) {
    return std::nearbyint(value);
}

// Negative `decimals` round to tens, hundreds and so on: 1234 with -2 gives 1200.
double Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return Round(value * scale) / scale;
}

int ToInt(double value) {
    return Saturated<int>(value);
}

int64_t ToLong(double value) {
    return Saturated<int64_t>(value);
}

int RoundToInt(double value) {
    return ToInt(Round(value));
}

int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

bool Approximately(float a, float b) {
    constexpr float RelativeTolerance = 1e-6f;
    // The equality test is needed for two zeros, whose tolerance is 0, and for equal infinities,
    // whose difference is NaN.
    return a == b || std::abs(a - b) < RelativeTolerance * std::max(std::abs(a), std::abs(b));
}

}  // namespace engine
