/*
 * Measures how loud a sound seems and finds the gain that brings it to a wanted loudness. The
 * measure weights each channel by frequency, adds up the power and takes the loudest window.
 * Bending the peaks lowers the loudness by an amount not known beforehand, so `SetLoudness` tries
 * a gain, measures the result and corrects it until it is close enough.
 */
#include "art/sound/loudness.h"

#include <algorithm>
#include <cmath>

#include "art/sound/effects.h"
#include "engine/base/error.h"

namespace art::sound {
namespace {

constexpr double WindowSeconds = 0.2;
constexpr float ReferenceDecibels = -0.691f;
constexpr float Knee = 0.6f;  // peaks are bent above this level
constexpr float ToleranceDecibels = 0.1f;
constexpr float MostOvershoot = 3;  // times the ceiling, before bending
constexpr int MostAttempts = 12;

/// The ear hardly hears rumble, and hears the treble 4 dB louder than the rest.
Signal WeighForTheEar(Signal signal) {
    Apply(Filter{Filter::Kind::HighPass, Contour(38), 0.5}, signal, signal.size());
    Signal treble = signal;
    Signal middle = signal;
    const Contour shelf(1682);
    Apply(Filter{Filter::Kind::HighPass, shelf}, treble, signal.size());
    Apply(Filter{Filter::Kind::BandPass, shelf}, middle, signal.size());
    // The lift is added to a signal that is already there, hence the -1: 4 dB is a factor of about
    // 1.58, so 0.58 of the treble is added.
    const float trebleLift = FromDecibels(4) - 1;
    const float middleLift = FromDecibels(2) - 1;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] += trebleLift * treble[i] + middleLift * middle[i];
    }
    return signal;
}

// Leaves samples up to `Knee` alone and squeezes the rest into the room below `Ceiling`. A sample
// of 0.89 becomes 0.6 + 0.29 * tanh(1), about 0.82. The curve leaves the knee at the same slope,
// so there is no corner.
float BendPeak(float sample) {
    const float excess = std::abs(sample) - Knee;
    const float room = Ceiling - Knee;
    return excess <= 0 ? sample : std::copysign(Knee + room * std::tanh(excess / room), sample);
}

Channels Amplified(Channels channels, float factor) {
    for (Signal& signal : channels) {
        for (float& sample : signal) {
            sample = BendPeak(sample * factor);
        }
    }
    return channels;
}

}  // namespace

float Loudness(const Channels& channels) {
    std::vector<double> power(channels.front().size());
    for (const Signal& signal : channels) {
        const Signal weighed = WeighForTheEar(signal);
        for (std::size_t i = 0; i < power.size(); ++i) {
            power[i] += weighed[i] * weighed[i];
        }
    }
    const std::size_t window = SampleCount(WindowSeconds);
    double sum = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < power.size(); ++i) {
        // A running sum: the newest sample enters and the one that has just left the window goes.
        sum += power[i] - (i >= window ? power[i - window] : 0);
        loudest = std::max(loudest, sum);
    }
    // Divides by the whole window even if the sound is shorter, so a steady 0.05 s burst measures
    // 6 dB below the same tone held for 0.2 s.
    return ReferenceDecibels + static_cast<float>(10 * std::log10(loudest / static_cast<double>(window)));
}

void SetLoudness(Channels& channels, float loudness) {
    // Front and back are the same channel in a mono sound. Silence must be caught here, as its
    // loudness is the logarithm of 0.
    const float peak = std::max(Peak(channels.front()), Peak(channels.back()));
    if (peak == 0) {
        throw engine::Error("the sound is silent");
    }
    // Exact if no peak passes the knee; otherwise the loop raises it.
    float factor = FromDecibels(loudness - Loudness(channels));
    for (int attempt = 0; attempt < MostAttempts && factor * peak <= MostOvershoot * Ceiling; ++attempt) {
        // Each attempt starts from the untouched channels, so bends do not pile up. They are
        // replaced on success alone, and an error leaves them as they were.
        Channels amplified = Amplified(channels, factor);
        const float shortfall = loudness - Loudness(amplified);
        if (std::abs(shortfall) <= ToleranceDecibels) {
            channels = std::move(amplified);
            return;
        }
        factor *= FromDecibels(shortfall);
    }
    throw engine::Error("the sound cannot reach a loudness of {} dB without distortion", loudness);
}

}  // namespace art::sound
