/*
 * Renders a recipe to finished channels. Mixing happens as the mixer is constructed: each layer's
 * strikes, scatter or drone are added into channels of fixed length, and the result is then moved
 * out. Effects run on each channel by itself, a fade follows for sounds that do not loop, and
 * loudness is set last over the channels together. Random choices draw from the one source passed
 * in, so the order of the draws is part of the result.
 */
#include "art/sound/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/sound/loudness.h"
#include "engine/base/random.h"

namespace art::sound {
namespace {

constexpr float VariantSpread = 0.08f;  // octaves by which the takes of a sound may differ
constexpr float ScatterUnevenness = 6;  // decibels
constexpr double LowestHertz = 25;      // below this a sound only uses up headroom
constexpr double FadeOutShare = 0.15;   // of a sound's length

/// Adds the layers of a recipe together.
class Mix {
public:
    Mix(const Recipe& recipe, engine::RandomSource& random)
        : _channels(recipe.stereo ? 2 : 1, Signal(SampleCount(recipe.seconds))),
          _loop(recipe.loop),
          _random(random),
          _transpose(recipe.variants > 1 ? RandomInterval(VariantSpread) : 1) {
        for (const Layer& layer : recipe.layers) {
            AddLayer(layer);
        }
    }

    Channels Take() { return std::move(_channels); }

private:
    // Even in pitch rather than in hertz: 0.08 octaves gives a ratio from about 0.946 to 1.057.
    double RandomInterval(float octaves) { return std::exp2(_random.Range(-octaves, octaves)); }

    void AddLayer(const Layer& layer) {
        // A drone fills the whole length once, so its start times and notes are not used, nor is
        // the pitch shift of the take.
        if (layer.drone) {
            Add(Drone(layer.voice, _channels.front().size(), _random), 0, layer.gain, layer.pan);
            return;
        }
        for (const double start : layer.at) {
            if (layer.scatter) {
                AddScatter(layer, start);
                continue;
            }
            for (const Note& note : layer.notes) {
                const Signal strike = StrikeOf(layer, note.ratio, note.held * layer.step);
                Add(strike, start + note.step * layer.step, layer.gain, layer.pan);
            }
        }
    }

    void AddScatter(const Layer& layer, double start) {
        const Scatter& scatter = *layer.scatter;
        for (int i = 0; i < scatter.count; ++i) {
            // One random place in each of `count` equal slots, so the strikes cannot all bunch up:
            // of 4, the second falls between 0.25 and 0.5.
            const float share = (static_cast<float>(i) + _random.Range(0.0f, 1.0f)) / static_cast<float>(scatter.count);
            const float gain = layer.gain - share * scatter.fade - _random.Range(0.0f, ScatterUnevenness);
            Add(StrikeOf(layer, RandomInterval(scatter.spread), 0), start + share * scatter.seconds, gain, layer.pan);
        }
    }

    Signal StrikeOf(const Layer& layer, double ratio, double extraHold) {
        return Strike(layer.voice, _transpose * layer.transpose * ratio, extraHold, _random);
    }

    /// What runs past the end of a loop comes in at its start.
    void Add(const Signal& signal, double start, float gain, float pan) {
        const std::size_t first = SampleCount(start);
        for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
            const float side = _channels.size() == 1 ? 0 : (channel == 0 ? -pan : pan);
            // Squared, the two levels add up to the same power at any pan: 0 gives 1 and 1, while
            // 1 gives 0 and about 1.41.
            const float level = FromDecibels(gain) * std::sqrt(1 + side);
            Signal& mix = _channels[channel];
            for (std::size_t i = 0; i < signal.size() && (_loop || first + i < mix.size()); ++i) {
                mix[(first + i) % mix.size()] += level * signal[i];
            }
        }
    }

    Channels _channels;
    bool _loop;
    engine::RandomSource& _random;
    // Declared after `_random`, because its initialiser draws from it.
    double _transpose;
};

void ApplyEffects(const Recipe& recipe, Signal& signal, int channel) {
    if (recipe.saturation > 0) {
        Saturate(signal, recipe.saturation);
    }
    if (!recipe.echoes.empty()) {
        Apply(recipe.echoes, signal);
    }
    if (recipe.reverb) {
        Apply(*recipe.reverb, signal, channel);
    }
    Apply(Filter{Filter::Kind::HighPass, Contour(LowestHertz)}, signal, signal.size());
}

void FadeOut(Signal& signal) {
    const auto length = static_cast<std::size_t>(FadeOutShare * static_cast<double>(signal.size()));
    // Counts back from the last sample, which is multiplied by 0, towards full level.
    for (std::size_t i = 0; i < length; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(length);
        signal[signal.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * share);
    }
}

}  // namespace

Channels Synthesise(const Recipe& recipe, engine::RandomSource& random) {
    Channels channels = Mix(recipe, random).Take();
    for (int channel = 0; channel < std::ssize(channels); ++channel) {
        // The fade comes after the effects, so that an echo or reverb still ringing at the end
        // also reaches silence.
        RunEffect(channels[channel], recipe.loop, [&](Signal& signal) { ApplyEffects(recipe, signal, channel); });
        if (!recipe.loop) {
            FadeOut(channels[channel]);
        }
    }
    SetLoudness(channels, recipe.loudness);
    return channels;
}

}  // namespace art::sound
