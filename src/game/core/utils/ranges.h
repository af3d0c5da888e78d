#pragma once

namespace engine {
class JsonReader;
struct Reading;
template <class T>
struct Codec;
}  // namespace engine

namespace quorrel::VantorUtils {

/// Two bounds to draw between with the general random source, in either order. In a file: `[min, max]`.
struct Range {
    float Min = 0.0f;
    float Max = 0.0f;

    /// Both bounds included.
    float RandomValue() const;
    /// Between the bounds without their fractions, `Max` excluded.
    int RandomInt() const;
    bool IsZero() const { return Min == 0.0f && Max == 0.0f; }
};

struct RangeInt {
    int Min = 0;
    int Max = 0;

    /// A whole number, `Max` excluded.
    float RandomValue() const;
    bool IsZero() const { return Min == 0 && Max == 0; }
};

}  // namespace quorrel::VantorUtils

template <>
struct engine::Codec<quorrel::VantorUtils::Range> {
    static void Read(quorrel::VantorUtils::Range& range, const JsonReader& from, const Reading& reading);
};

template <>
struct engine::Codec<quorrel::VantorUtils::RangeInt> {
    static void Read(quorrel::VantorUtils::RangeInt& range, const JsonReader& from, const Reading& reading);
};
