#pragma once

#include <cstdint>

#include "engine/base/rotation.h"

namespace engine {

/// A sequence of random numbers that its seed fixes on every machine. Not for secrets, and for one thread at a time.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) : _state(seed) {}

    void Seed(uint64_t seed) { _state = seed; }

    uint64_t NextBits();

    /// 0..1, both ends included.
    float Value();

    /// Both ends included.
    float Range(float min, float max);

    /// `max` is excluded, also when it is the smaller of the two. Equal bounds give the bound.
    int Range(int min, int max);

    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

private:
    uint64_t _state;
};

/// The general source, for the main thread. The host seeds it once at start-up.
namespace Random {
RandomSource& Source();
/// Seeds the general source and the one of `FreshSeed`.
void Seed(uint64_t seed);
/// A seed for a sequence of its own, which the host's seed fixes and which nothing else draws on: the same in every run
/// of one seed, however many frames and general draws came before.
uint32_t FreshSeed();
float Value();
float Range(float min, float max);
int Range(int min, int max);
Vector2 InsideUnitCircle();
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();
Quaternion Rotation();
}  // namespace Random

}  // namespace engine
