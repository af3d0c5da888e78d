#include "art/sound/flaws.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "art/sound/loudness.h"

namespace art::sound {
namespace {

constexpr float Inaudible = 0.001f;
constexpr double MostOffset = 0.005;
constexpr std::ptrdiff_t SeamSamples = 200;  // on each side of the join
constexpr float MostSeamBend = 1.5f;         // times the sharpest bend nearby

/// How sharply the wave turns at a sample, counted round the loop. A click is one turn far sharper than the rest.
float BendAt(const Signal& signal, std::ptrdiff_t sample) {
    const std::ptrdiff_t size = std::ssize(signal);
    const auto at = [&](std::ptrdiff_t index) { return signal[(index % size + size) % size]; };
    return std::abs(at(sample - 1) - 2 * at(sample) + at(sample + 1));
}

bool ClicksAtSeam(const Signal& signal) {
    float nearby = 0;
    for (std::ptrdiff_t distance = 1; distance <= SeamSamples; ++distance) {
        nearby = std::max({nearby, BendAt(signal, distance), BendAt(signal, -1 - distance)});
    }
    return std::max(BendAt(signal, 0), BendAt(signal, -1)) > MostSeamBend * nearby;
}

}  // namespace

std::optional<std::string> FindFlaw(const Signal& signal, bool loop) {
    if (!std::ranges::all_of(signal, [](float sample) { return std::abs(sample) <= Ceiling; })) {
        return "the sound clips";
    }
    if (std::abs(std::accumulate(signal.begin(), signal.end(), 0.0)) > MostOffset * std::ssize(signal)) {
        return "the sound is off centre";
    }
    if (loop && ClicksAtSeam(signal)) {
        return "the loop clicks where it joins";
    }
    if (!loop && std::max(std::abs(signal.front()), std::abs(signal.back())) > Inaudible) {
        return "the sound does not begin and end in silence";
    }
    return std::nullopt;
}

}  // namespace art::sound
