#pragma once

#include <optional>
#include <vector>

#include "art/sound/effects.h"
#include "art/sound/signal.h"

namespace engine {
class RandomSource;
}

namespace art::sound {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

/// One of the tones that ring together in a bell, a chord of horns or a piece of metal.
struct Partial {
    double ratio = 1;  // to the voice's pitch
    float level = 1;
};

/// A regular swing of pitch or level.
struct Wobble {
    double rate = 0;       // hertz
    double depth = 0;      // a share of the pitch or the level
    double sharpness = 1;  // above 1, swings of level become beats, like a rotor's
};

/// What one strike of an instrument, or one burst of noise, sounds like.
struct Voice {
    Wave wave = Wave::Sine;
    Contour pitch{440};
    std::vector<Partial> partials{Partial{}};
    double damping = 0;    // how much sooner high partials die, per second and multiple of the pitch
    double roughness = 0;  // random unsteadiness, as a share of the pitch
    float breath = 0;      // the level of noise mixed into the tone
    Wobble vibrato;
    Wobble tremolo;
    std::optional<Contour> lowPass;
    std::optional<Contour> highPass;
    std::optional<Contour> bandPass;
    double resonance = 1;  // how narrow the band pass is
    std::vector<Contour> formants;
    double attack = 0.001;  // seconds to reach full level
    double hold = 0;        // seconds at full level
    double decay = 0.2;     // seconds to die away
};

/// One strike with a peak of 1, from silence to silence. `transpose` multiplies every frequency of a tone, or the
/// filters of a noise.
Signal Strike(Voice voice, double transpose, double extraHold, engine::RandomSource& random);

/// The voice at full level for a whole loop, tuned so that its end meets its start.
Signal Drone(Voice voice, std::size_t samples, engine::RandomSource& random);

}  // namespace art::sound
