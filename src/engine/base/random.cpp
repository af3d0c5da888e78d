/*
 * Draws numbers, points and rotations from a 64-bit state that every draw moves on, so the order
 * and number of calls decide what comes next. The free functions in `Random` share one source,
 * except `FreshSeed`, which has its own.
 */
#include "engine/base/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

// SplitMix64: one word of state, and every seed is as good as any other.
uint64_t RandomSource::NextBits() {
    _state += 0x9E3779B97F4A7C15;
    uint64_t bits = _state;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

float RandomSource::Value() {
    // A float holds every whole number up to 2^24 exactly, so the largest draw divides to exactly
    // 1.
    constexpr uint64_t Steps = (1 << 24) - 1;
    return static_cast<float>(NextBits() & Steps) / static_cast<float>(Steps);
}

float RandomSource::Range(float min, float max) {
    // Rounding in the interpolation could step just past a bound, and the bounds may come in
    // either order.
    return Clamp(LerpUnclamped(min, max, Value()), std::min(min, max), std::max(min, max));
}

int RandomSource::Range(int min, int max) {
    if (min == max) {
        return min;
    }
    // Widened first, since the distance between two ints can overflow an int. `Range(5, 2)` has a
    // count of 3 and gives 5, 4 or 3.
    const auto count = static_cast<uint64_t>(std::abs(int64_t{max} - min));
    const auto step = static_cast<int64_t>(NextBits() % count);
    return static_cast<int>(min < max ? min + step : min - step);
}

Vector2 RandomSource::InsideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Pi);
    // Area grows with the square of the radius, so the root keeps points from crowding at the
    // centre.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vector3 RandomSource::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vector3 RandomSource::OnUnitSphere() {
    // Bands of equal height on a sphere have equal area, so an even height gives an even spread.
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Pi);
    const float radius = std::sqrt(1.0f - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quaternion RandomSource::Rotation() {
    // Drawn in a statement of its own, which fixes the order of the draws.
    const Quaternion heading = LookRotation(OnUnitSphere());
    return heading * AngleAxis(Range(0.0f, 360.0f), Axis::Forward);
}

namespace Random {

RandomSource& Source() {
    static RandomSource source;
    return source;
}

namespace {

RandomSource& Seeds() {
    static RandomSource seeds(~uint64_t{0});
    return seeds;
}

}  // namespace

void Seed(uint64_t seed) {
    Source().Seed(seed);
    // The inverted seed starts the two sequences from different states.
    Seeds().Seed(~seed);
}

uint32_t FreshSeed() {
    return static_cast<uint32_t>(Seeds().NextBits() >> 32);
}

float Value() {
    return Source().Value();
}

float Range(float min, float max) {
    return Source().Range(min, max);
}

int Range(int min, int max) {
    return Source().Range(min, max);
}

Vector2 InsideUnitCircle() {
    return Source().InsideUnitCircle();
}

Vector3 InsideUnitSphere() {
    return Source().InsideUnitSphere();
}

Vector3 OnUnitSphere() {
    return Source().OnUnitSphere();
}

Quaternion Rotation() {
    return Source().Rotation();
}

}  // namespace Random
}  // namespace engine
