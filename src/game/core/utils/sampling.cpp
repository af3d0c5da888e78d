/*
 * Draws from the engine's random source: an index in proportion to its weight, or a number
 * averaged from several draws.
 */
#include "game/core/utils/sampling.h"

#include <numeric>

#include "engine/base/random.h"

namespace quorrel::VantorUtils {

int SampleIndex(std::span<const float> weights) {
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
    if (sum == 0.0f) {
        return -1;
    }
    // With weights 1, 0 and 3, a draw of 2.5 passes index 0, leaves 1.5, passes the 0 and stops at
    // index 2.
    float remaining = engine::Random::Range(0.0f, sum);
    for (size_t index = 0; index < weights.size(); ++index) {
        if (weights[index] > remaining) {
            return static_cast<int>(index);
        }
        remaining -= weights[index];
    }
    return -1;
}

float NormalRandomRange(float min, float max) {
    constexpr int Draws = 3;
    float sum = 0.0f;
    for (int draw = 0; draw < Draws; ++draw) {
        sum += engine::Random::Range(min, max);
    }
    return sum / Draws;
}

}  // namespace quorrel::VantorUtils
