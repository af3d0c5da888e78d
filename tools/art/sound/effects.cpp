/*
 * Filters, reverberates, echoes and distorts a signal in place, without changing its length. Each
 * call builds its filter or room anew, so an effect starts from silence and whatever would ring
 * past the end is cut off. For a loop, `RunEffect` makes up for this by handing the effect two
 * turns in a row. The filter serves the echoes and formants too.
 */
#include "art/sound/effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace art::sound {
namespace {

// Tuning needs a tangent, so it is done once in this many samples and not for each one.
constexpr std::size_t SweepStepSamples = 16;
// Kept below half the sample rate, where the tangent in `Tune` would grow without limit.
constexpr double HighestHertz = SampleRate * 0.45;
constexpr double FormantResonance = 7;
constexpr float FormantFalloff = 0.6f;  // the level of each formant beside the one below
constexpr double EchoBrightnessHertz = 1500;

/// A state-variable filter, which stays stable however fast it is swept.
class StateFilter {
public:
    // Sets the coefficients and leaves `_band` and `_low` alone, so a sweep carries on without a
    // break. `resonance` is a divisor and must not be 0.
    void Tune(double hertz, double resonance) {
        _step = std::tan(std::numbers::pi * std::min(hertz, HighestHertz) / SampleRate);
        _loss = 1 / resonance;
        _scale = 1 / (1 + _step * (_step + _loss));
    }

    // `_scale` solves the feedback within the same sample, with no delay in the loop. Needs a
    // `Tune` first, as `_scale` starts at 0.
    float Next(float input, Filter::Kind kind) {
        const double band = _scale * (_band + _step * (input - _low));
        const double low = _low + _step * band;
        _band = 2 * band - _band;
        _low = 2 * low - _low;
        if (kind == Filter::Kind::LowPass) {
            return static_cast<float>(low);
        }
        // Multiplying by `_loss` holds the band-pass peak at 1 for any resonance. The high-pass is
        // what the other two leave of the input.
        return static_cast<float>(kind == Filter::Kind::BandPass ? _loss * band : input - _loss * band - low);
    }

private:
    double _step = 0;
    double _loss = 0;
    double _scale = 0;
    double _band = 0;
    double _low = 0;
};

// A ring that starts silent; its length is the delay and must be above 0. `Output` reads the slot
// that `Push` overwrites next, so read before pushing to get the full delay.
class DelayLine {
public:
    explicit DelayLine(std::size_t length) : _samples(length) {}

    double Seconds() const { return SecondsAt(_samples.size()); }
    double Output() const { return _samples[_next]; }

    void Push(double sample) {
        _samples[_next] = sample;
        _next = _next + 1 == _samples.size() ? 0 : _next + 1;
    }

private:
    std::vector<double> _samples;
    std::size_t _next = 0;
};

/// Delay lines that feed each other, behind all-pass stages that smear the first reflections.
class Room {
public:
    Room(const Reverb& reverb, int channel)
        : _smoothing(1 - std::exp(-2 * std::numbers::pi * reverb.brightness / SampleRate)) {
        const auto offset = static_cast<std::size_t>(channel) * 46;
        for (const std::size_t length : DiffuserLengths) {
            _diffusers.emplace_back(length + offset);
        }
        for (const std::size_t length : PathLengths) {
            const DelayLine line(length + offset);
            // 0.001 is a fall of 60 dB. A line of 0.05 s in a room of 1 s keeps 0.001^0.05, about
            // 0.71, on each pass, and 20 passes make 0.001. Long and short lines thus die away
            // together.
            _paths.push_back({.line = line, .feedback = std::pow(0.001, line.Seconds() / reverb.seconds)});
        }
    }

    double Next(double input) {
        const double diffused = Diffuse(input);
        double sum = 0;
        double heard = 0;
        double sign = 1;
        for (Path& path : _paths) {
            // The smoothing sits inside the loop, so treble is lost again on each pass and fades
            // before the bass.
            path.level += _smoothing * (path.line.Output() * path.feedback - path.level);
            sum += path.level;
            heard += sign * path.level;
            sign = -sign;
        }
        // Taking this from each path mixes them without adding energy. If one path holds 1 and the
        // others 0, `shared` is 0.25: one line gets 0.75 and seven get -0.25, whose squares again
        // add up to 1.
        const double shared = 2 * sum / PathLengths.size();
        for (Path& path : _paths) {
            path.line.Push(diffused + path.level - shared);
        }
        return heard / std::sqrt(PathLengths.size());
    }

private:
    // In samples, and prime, so that no two returns fall together.
    static constexpr std::array<std::size_t, 4> DiffuserLengths{113, 241, 379, 557};
    static constexpr std::array<std::size_t, 8> PathLengths{1123, 1361, 1637, 1949, 2311, 2713, 3187, 3691};
    static constexpr double Diffusion = 0.65;

    struct Path {
        DelayLine line;
        double feedback = 0;
        double level = 0;
    };

    // Each stage spreads a click out in time but passes all frequencies at equal strength. Both
    // uses of `Output` must come before the `Push`.
    double Diffuse(double sample) {
        for (DelayLine& line : _diffusers) {
            const double stored = sample + Diffusion * line.Output();
            sample = line.Output() - Diffusion * stored;
            line.Push(stored);
        }
        return sample;
    }

    double _smoothing;
    std::vector<DelayLine> _diffusers;
    std::vector<Path> _paths;
};

}  // namespace

void Apply(const Filter& filter, Signal& signal, std::size_t span) {
    StateFilter state;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (i % SweepStepSamples == 0) {
            // The sweep's time wraps at `span` while the filter's memory runs on. That lets the
            // second turn of a doubled loop repeat the sweep from its start. `span` must not be 0.
            state.Tune(filter.frequency.At(SecondsAt(i % span)), filter.resonance);
        }
        signal[i] = state.Next(signal[i], filter.kind);
    }
}

void Apply(const Reverb& reverb, Signal& signal, int channel) {
    Room room(reverb, channel);
    for (float& sample : signal) {
        sample += reverb.mix * static_cast<float>(room.Next(sample));
    }
}

void Apply(const std::vector<Echo>& echoes, Signal& signal) {
    // Echoes are taken from this copy, so they do not echo one another. A delay longer than the
    // signal adds nothing.
    Signal distant = signal;
    Apply(Filter{.frequency = Contour(EchoBrightnessHertz)}, distant, distant.size());
    for (const Echo& echo : echoes) {
        const std::size_t delay = SampleCount(echo.delay);
        const float level = FromDecibels(echo.gain);
        for (std::size_t i = delay; i < signal.size(); ++i) {
            signal[i] += level * distant[i - delay];
        }
    }
}

// Replaces the signal with the sum of its bands. The levels run 1, -0.6, 0.36 and so on, so the
// order of the formants matters.
void ApplyFormants(const std::vector<Contour>& formants, Signal& signal, std::size_t span) {
    Signal voiced(signal.size());
    float level = 1;
    for (const Contour& formant : formants) {
        Signal band = signal;
        Apply(Filter{Filter::Kind::BandPass, formant, FormantResonance}, band, span);
        for (std::size_t i = 0; i < band.size(); ++i) {
            voiced[i] += level * band[i];
        }
        // Neighbouring bands are in opposite phase where they meet, and would cancel with equal signs.
        level *= -FormantFalloff;
    }
    signal = std::move(voiced);
}

void Saturate(Signal& signal, float amount) {
    const float peak = Peak(signal);
    // A silent signal would be divided by 0 below.
    if (peak == 0) {
        return;
    }
    for (float& sample : signal) {
        // Dividing by the peak makes `amount` mean the same at any input level. The highest sample
        // becomes tanh(amount), about 0.76 for an amount of 1.
        sample = std::tanh(amount * sample / peak);
    }
}

// The effect must keep the signal's length, as the last turn is cut out by counting from the end.
// An effect that sweeps needs the length of one turn as its `span`.
void RunEffect(Signal& signal, bool loop, const std::function<void(Signal&)>& effect) {
    if (!loop) {
        effect(signal);
        return;
    }
    Signal twice = signal;
    twice.insert(twice.end(), signal.begin(), signal.end());
    effect(twice);
    signal.assign(twice.end() - std::ssize(signal), twice.end());
}

}  // namespace art::sound
