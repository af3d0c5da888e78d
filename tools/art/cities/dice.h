#pragma once

#include <vector>

#include "engine/base/random.h"

namespace art::cities {

/// The draws that shape a city.
class Dice : public engine::RandomSource {
public:
    using RandomSource::RandomSource;

    bool Chance(float chance) { return Value() < chance; }

    /// The list must not be empty.
    template <class Entry>
    const Entry& Pick(const std::vector<Entry>& list) {
        return list[Range(0, static_cast<int>(list.size()))];
    }

    /// Dice for one thing, so that however often they are thrown, the things made after it stay as they are.
    Dice Split() { return Dice(NextBits()); }
};

}  // namespace art::cities
