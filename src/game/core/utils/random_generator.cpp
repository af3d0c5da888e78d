/*
 * Produces repeatable numbers from four 32-bit words of state, and wraps the engine's own source
 * behind the same interface. Each `Get` moves the state one step, so equal results need the same
 * seed and the same sequence of draws.
 */
#include "game/core/utils/random_generator.h"

#include "engine/base/random.h"

namespace quorrel::Framework {

void RandomGenerator::XorShift::SetSeed(uint32_t seed) {
    constexpr uint32_t Multiplier = 1812433253;
    _x = seed;
    // The + 1 keeps a seed of 0 from filling the state with zeros, from which `Get` would return 0
    // forever.
    _y = Multiplier * _x + 1;
    _z = Multiplier * _y + 1;
    _w = Multiplier * _z + 1;
}

uint32_t RandomGenerator::XorShift::Get() {
    const uint32_t mixed = _x ^ (_x << 11);
    _x = _y;
    _y = _z;
    _z = _w;
    _w = _w ^ (_w >> 19) ^ mixed ^ (mixed >> 8);
    return _w;
}

float RandomGenerator::XorShift::GetFloatFromInt(uint32_t word) {
    return static_cast<float>(word & 0x7FFFFF) * 1.192093e-7f;
}

float RandomGenerator::LudraRandom::Value() {
    return engine::Random::Value();
}

float RandomGenerator::LudraRandom::Range(float min, float max) {
    return engine::Random::Range(min, max);
}

int RandomGenerator::LudraRandom::Range(int min, int max) {
    return engine::Random::Range(min, max);
}

IRandom& RandomGenerator::Ludra() {
    static LudraRandom general;
    return general;
}

RandomGenerator::RandomGenerator(int seed)
    : _state(seed != 0 ? static_cast<uint32_t>(seed) : engine::Random::FreshSeed()) {}

float RandomGenerator::Range(float min, float max) {
    const float draw = Value();
    // A draw of 0 gives `max` and 1 gives `min`; swapping them would change the results for
    // existing seeds.
    return draw * min + (1.0f - draw) * max;
}

int RandomGenerator::Range(int min, int max) {
    // Equal bounds would make the modulo below divide by zero.
    if (min == max) {
        return min;
    }
    const auto start = static_cast<uint32_t>(min);
    const auto end = static_cast<uint32_t>(max);
    // Descending bounds count down: 5 and 2 give 5, 4 or 3. Unsigned differences also hold spans
    // wider than an `int`.
    return static_cast<int>(min < max ? start + _state.Get() % (end - start) : start - _state.Get() % (start - end));
}

}  // namespace quorrel::Framework
