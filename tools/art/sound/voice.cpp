/*
 * Synthesises single strikes and looping drones from a voice. Both start from a source of tone,
 * noise or a mix, then pass through the filters and the tremolo and are scaled to a peak of 1. A
 * strike is shaped by an envelope and takes its length from the voice, while a drone has no
 * envelope and gets a length in samples, to which its pitch and wobbles are fitted so that it can
 * repeat. Voices are taken by value, so the changes made here stay local.
 */
#include "art/sound/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/base/random.h"

namespace art::sound {
namespace {

constexpr double Turn = 2 * std::numbers::pi;
constexpr double FallOverDecay = 6.9;  // in nepers: 60 dB
constexpr double HighestCyclesPerSample = 0.45;
constexpr std::size_t RoughnessSamples = 300;  // between changes of the unsteadiness

/// What to take from a jump in a wave so that it does not alias.
double SmoothJump(double phase, double step) {
    if (phase < step) {
        return -std::pow(1 - phase / step, 2);
    }
    return phase > 1 - step ? std::pow(1 - (1 - phase) / step, 2) : 0;
}

double SawAt(double phase, double step) {
    return 2 * phase - 1 - SmoothJump(phase, step);
}

double WaveAt(Wave wave, double phase, double step) {
    if (wave == Wave::Saw) {
        return SawAt(phase, step);
    }
    if (wave == Wave::Square) {
        // Two saws half a cycle apart leave a square: at phase 0.25, -0.5 - 0.5 = -1, and at 0.75,
        // 0.5 + 0.5 = 1.
        return SawAt(phase, step) - SawAt(std::fmod(phase + 0.5, 1), step);
    }
    return wave == Wave::Triangle ? 1 - 4 * std::abs(phase - 0.5) : std::sin(Turn * phase);
}

/// The nearest rate that fits a loop a whole number of times.
Wobble FitToLoop(Wobble wobble, double seconds) {
    // Over 2 seconds, 5.3 Hz makes 10.6 swings and becomes 11 / 2 = 5.5 Hz; anything under half a
    // swing becomes 0.
    wobble.rate = std::round(wobble.rate * seconds) / seconds;
    return wobble;
}

/// The pitch in cycles a sample, for each sample.
std::vector<double> PitchSteps(const Voice& voice, std::size_t samples, engine::RandomSource& random) {
    std::vector<double> steps(samples);
    double unsteadiness = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        if (i % RoughnessSamples == 0) {
            unsteadiness = voice.roughness * random.Range(-1.0f, 1.0f);
        }
        const double vibrato = voice.vibrato.depth * std::sin(Turn * voice.vibrato.rate * SecondsAt(i));
        steps[i] = voice.pitch.At(SecondsAt(i)) * (1 + vibrato + unsteadiness) / SampleRate;
    }
    return steps;
}

void AddTone(Signal& signal, const Voice& voice, bool loop, engine::RandomSource& random) {
    const std::vector<double> steps = PitchSteps(voice, signal.size(), random);
    const double cycles = std::accumulate(steps.begin(), steps.end(), 0.0);
    for (const Partial& partial : voice.partials) {
        // In a loop each partial must run through whole cycles, or it would click at the seam:
        // 441.3 cycles at a ratio of 2 make 882.6, rounded to 883.
        const double ratio = loop ? std::round(cycles * partial.ratio) / cycles : partial.ratio;
        const double fall = loop ? 1 : std::exp(-voice.damping * std::max(ratio - 1, 0.0) / SampleRate);
        double level = partial.level;
        // Detuned saws that all start together sweep through each other in the same way on every note.
        double phase = voice.wave == Wave::Sine ? 0 : random.Range(0.0f, 1.0f);
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const double step = steps[i] * ratio;
            // Partials above about 19.8 kHz are left out, but their phase moves on so that they
            // can come back in place.
            if (step < HighestCyclesPerSample) {
                signal[i] += static_cast<float>(level * WaveAt(voice.wave, phase, step));
            }
            phase += step - std::floor(phase + step);
            level *= fall;
        }
    }
}

Signal Source(const Voice& voice, std::size_t samples, bool loop, engine::RandomSource& random) {
    Signal signal(samples);
    if (voice.wave != Wave::Noise) {
        AddTone(signal, voice, loop, random);
    }
    const float noise = voice.wave == Wave::Noise ? 1 : voice.breath;
    if (noise > 0) {
        for (float& sample : signal) {
            sample += noise * random.Range(-1.0f, 1.0f);
        }
    }
    return signal;
}

void ApplyFilters(const Voice& voice, double transpose, Signal& signal, std::size_t span) {
    if (!voice.formants.empty()) {
        ApplyFormants(voice.formants, signal, span);
    }
    if (voice.bandPass) {
        Apply(Filter{Filter::Kind::BandPass, voice.bandPass->Transposed(transpose), voice.resonance}, signal, span);
    }
    if (voice.highPass) {
        Apply(Filter{Filter::Kind::HighPass, voice.highPass->Transposed(transpose)}, signal, span);
    }
    if (voice.lowPass) {
        Apply(Filter{Filter::Kind::LowPass, voice.lowPass->Transposed(transpose)}, signal, span);
    }
}

void ApplyTremolo(const Wobble& tremolo, Signal& signal) {
    if (tremolo.depth == 0) {
        return;
    }
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // Starts at full level, and a higher sharpness narrows the peaks.
        const double swing = std::pow(0.5 + 0.5 * std::cos(Turn * tremolo.rate * SecondsAt(i)), tremolo.sharpness);
        signal[i] *= static_cast<float>(1 - tremolo.depth * (1 - swing));
    }
}

double EnvelopeAt(const Voice& voice, double seconds) {
    if (seconds < voice.attack) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * seconds / voice.attack);
    }
    const double decayed = std::max(seconds - voice.attack - voice.hold, 0.0) / voice.decay;
    // The subtracted line brings the curve to exactly 0 at the end of the decay, where the
    // exponential alone would leave 0.001.
    return std::exp(-FallOverDecay * decayed) - std::exp(-FallOverDecay) * decayed;
}

Signal Normalised(Signal signal) {
    // Silence is left as it is, since it has no peak to divide by.
    if (const float peak = Peak(signal); peak > 0) {
        Scale(signal, 1 / peak);
    }
    return signal;
}

}  // namespace

Signal Strike(Voice voice, double transpose, double extraHold, engine::RandomSource& random) {
    voice.pitch = voice.pitch.Transposed(transpose);
    voice.hold += extraHold;
    Signal signal = Source(voice, SampleCount(voice.attack + voice.hold + voice.decay), false, random);
    // A noise has no pitch to move, so its band, high and low pass move instead; those of a tone
    // stay put.
    ApplyFilters(voice, voice.wave == Wave::Noise ? transpose : 1, signal, signal.size());
    ApplyTremolo(voice.tremolo, signal);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] *= static_cast<float>(EnvelopeAt(voice, SecondsAt(i)));
    }
    return Normalised(std::move(signal));
}

Signal Drone(Voice voice, std::size_t samples, engine::RandomSource& random) {
    voice.vibrato = FitToLoop(voice.vibrato, SecondsAt(samples));
    Signal signal = Source(voice, samples, true, random);
    RunEffect(signal, true, [&](Signal& turns) { ApplyFilters(voice, 1, turns, samples); });
    ApplyTremolo(FitToLoop(voice.tremolo, SecondsAt(samples)), signal);
    return Normalised(std::move(signal));
}

}  // namespace art::sound
