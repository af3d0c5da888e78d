#pragma once

#include <cstdint>

namespace quorrel::Framework {

/// A source of random numbers, so that a rule can draw from the general one or from a seeded one.
class IRandom {
public:
    virtual ~IRandom() = default;

    /// 0..1, both ends included.
    virtual float Value() = 0;
    virtual float Range(float min, float max) = 0;
    /// `max` is excluded. Equal bounds give the bound and draw nothing.
    virtual int Range(int min, int max) = 0;
};

/// The source for choices that must come out the same on every device and in every version, such as a day's
/// mission. Its arithmetic is therefore fixed to the bit. For one thread at a time.
class RandomGenerator final : public IRandom {
public:
    class XorShift {
    public:
        explicit XorShift(uint32_t seed) { SetSeed(seed); }

        /// The seed, until the first draw.
        uint32_t GetSeed() const { return _x; }
        void SetSeed(uint32_t seed);

        uint32_t Get();
        float GetFloat() { return GetFloatFromInt(Get()); }
        float GetSignedFloat() { return GetFloat() * 2.0f - 1.0f; }

        static float GetFloatFromInt(uint32_t word);
        static uint8_t GetByteFromInt(uint32_t word) { return static_cast<uint8_t>(word >> 15); }

    private:
        uint32_t _x = 0;
        uint32_t _y = 0;
        uint32_t _z = 0;
        uint32_t _w = 0;
    };

    /// The engine's general source.
    class LudraRandom final : public IRandom {
    public:
        float Value() override;
        float Range(float min, float max) override;
        int Range(int min, int max) override;
    };

    static IRandom& Ludra();

    /// A seed of 0 is replaced by a fresh one from the host's seed.
    explicit RandomGenerator(int seed);

    int Seed() const { return static_cast<int>(_state.GetSeed()); }
    /// Takes 0 as it is.
    void SetSeed(int seed) { _state.SetSeed(static_cast<uint32_t>(seed)); }

    float Value() override { return _state.GetFloat(); }
    float Range(float min, float max) override;
    int Range(int min, int max) override;

private:
    XorShift _state;
};

}  // namespace quorrel::Framework
