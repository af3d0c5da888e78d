#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "art/sound/effects.h"
#include "art/sound/score.h"
#include "art/sound/voice.h"

namespace engine {
class JsonReader;
}

namespace art::sound {

/// Many strikes at random: debris, rain, coins, a crowd.
struct Scatter {
    int count = 1;
    double seconds = 1;
    float spread = 0;  // octaves above and below the voice's pitch
    float fade = 0;    // decibels that the last strike is quieter than the first
};

/// A voice, and when it is struck.
struct Layer {
    Voice voice;
    float gain = 0;             // decibels
    float pan = 0;              // -1 is left and 1 right; only stereo sounds use it
    double transpose = 1;       // multiplies the voice's frequencies
    bool drone = false;         // sounds throughout a loop instead of being struck
    std::vector<double> at{0};  // seconds at which the notes or the scatter begin
    std::vector<Note> notes{Note{}};
    double step = 0.125;  // seconds to a step of the score
    std::optional<Scatter> scatter;
};

/// Everything that makes one sound. docs/formats/sounds.md describes the written form.
struct Recipe {
    double seconds = 1;
    float loudness = -20;  // decibels, as `Loudness` measures
    bool loop = false;
    bool stereo = false;
    int variants = 1;  // takes that differ a little, so that repeats do not sound mechanical
    std::vector<Layer> layers;
    float saturation = 0;
    std::vector<Echo> echoes;
    std::optional<Reverb> reverb;
};

/// The voices that layers can name.
using Voices = std::map<std::string, Voice>;

// Anything unknown, missing or out of range is an `engine::Error` that gives its file and place.
Voices ReadVoices(const engine::JsonReader& json);
Recipe ReadRecipe(const engine::JsonReader& json, const Voices& voices);

}  // namespace art::sound
