#pragma once

#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float DegToRad = Pi / 180.0f;
constexpr float RadToDeg = 180.0f / Pi;
constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Unlike `std::clamp` this accepts crossed bounds: the lower one is tested first.
template <typename T>
constexpr T Clamp(T value, T low, T high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// -1 below zero, else 1: the sign of 0 is 1.
constexpr float Sign(float value) {
    return value < 0.0f ? -1.0f : 1.0f;
}

constexpr float LerpUnclamped(float from, float to, float fraction) {
    return from + (to - from) * fraction;
}

/// The fraction is clamped to 0..1, as in every `Lerp`.
constexpr float Lerp(float from, float to, float fraction) {
    return LerpUnclamped(from, to, Clamp01(fraction));
}

/// Where `value` lies between the two, clamped to 0..1. Equal ends give 0.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// A lerp that eases in and out.
float SmoothStep(float from, float to, float fraction);

/// Steps by at most `maxDelta` and never passes the target.
float MoveTowards(float current, float target, float maxDelta);

/// One step of a critically damped spring that arrives in about `smoothTime` seconds. The caller keeps `velocity`
/// between steps. A step of no time changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

/// Wraps into 0..length, negative values too. A length of 0 gives 0.
float Repeat(float value, float length);

/// Runs from 0 to `length` and back as `value` grows.
float PingPong(float value, float length);

/// The shortest turn between two angles in degrees, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float fraction);

/// Rounds half to even.
float Round(float value);
double Round(double value);
double Round(double value, int decimals);

/// Conversions to integers saturate at the type's limits, and NaN gives 0. `ToInt` and `ToLong` drop the fraction.
int ToInt(double value);
int64_t ToLong(double value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// Equal but for rounding error, relative to the size of the two.
bool Approximately(float a, float b);

}  // namespace engine
