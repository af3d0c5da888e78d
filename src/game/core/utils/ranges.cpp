/*
 * Draws values between two bounds and reads such bounds from JSON, with one template serving both
 * the float and the integer range.
 */
#include "game/core/utils/ranges.h"

#include "engine/base/random.h"
#include "engine/scene/codec.h"

namespace quorrel::VantorUtils {
namespace {

template <class Bounds>
void ReadBounds(Bounds& range, const engine::JsonReader& from, const engine::Reading& reading) {
    // Filled apart from the range, which is replaced in one step once the read has returned.
    std::array<decltype(range.Min), 2> bounds{};
    engine::Codec<decltype(bounds)>::Read(bounds, from, reading);
    range = {bounds[0], bounds[1]};
}

}  // namespace

float Range::RandomValue() const {
    return engine::Random::Range(Min, Max);
}

int Range::RandomInt() const {
    // Bounds of 1.9 and 4.2 become 1 and 4, so the draw is 1, 2 or 3.
    return engine::Random::Range(engine::ToInt(Min), engine::ToInt(Max));
}

float RangeInt::RandomValue() const {
    // Drawn as an integer and only then converted, so 1 and 4 can give 3.0 but not 3.5.
    return static_cast<float>(engine::Random::Range(Min, Max));
}

}  // namespace quorrel::VantorUtils

namespace engine {

using quorrel::VantorUtils::Range;
using quorrel::VantorUtils::RangeInt;

void Codec<Range>::Read(Range& range, const JsonReader& from, const Reading& reading) {
    quorrel::VantorUtils::ReadBounds(range, from, reading);
}

void Codec<RangeInt>::Read(RangeInt& range, const JsonReader& from, const Reading& reading) {
    quorrel::VantorUtils::ReadBounds(range, from, reading);
}

}  // namespace engine
