/*
 * Turns the sound recipes into WAV files. The job reads the shared voices first, then treats each
 * member of every other recipe file as one sound and makes its takes one by one. A take is
 * synthesised, checked for flaws, encoded and written, and an error in any of these steps is
 * reported against the sound's own recipe.
 */
#include "art/driver/group.h"

#include <cmath>
#include <limits>

#include "art/sound/flaws.h"
#include "art/sound/synthesiser.h"
#include "engine/audio/waveform.h"
#include "engine/base/error.h"
#include "engine/base/random.h"

namespace art::sound {
namespace {

constexpr std::string_view VoicesFile = "voices";

// Writes one sample of each channel in turn. There must be at least one channel, and all must be
// equally long. A sample of 0.5 becomes 16384; one beyond 1 would not fit, and `MakeTake` refuses
// those beforehand.
engine::Waveform Interleave(const Channels& channels) {
    engine::Waveform waveform{.channels = static_cast<int>(channels.size()), .rate = SampleRate};
    for (std::size_t i = 0; i < channels.front().size(); ++i) {
        for (const Signal& signal : channels) {
            waveform.samples.push_back(
                static_cast<int16_t>(std::lround(signal[i] * std::numeric_limits<int16_t>::max())));
        }
    }
    return waveform;
}

std::string MakeTake(const Recipe& recipe, int32_t seed) {
    engine::RandomSource random(seed);
    const Channels channels = Synthesise(recipe, random);
    for (const Signal& signal : channels) {
        if (const auto flaw = FindFlaw(signal, recipe.loop)) {
            throw engine::Error(*flaw);
        }
    }
    return engine::EncodeWav(Interleave(channels));
}

void MakeSound(Job& job, const std::string& folder, const engine::JsonReader& json, const Voices& voices) {
    const Recipe recipe = ReadRecipe(json, voices);
    for (int take = 1; take <= recipe.variants; ++take) {
        // The first take has no number: three takes of "shot" are shot.wav, shot_2.wav and
        // shot_3.wav.
        const std::string suffix = take == 1 ? "" : fmt::format("_{}", take);
        const std::string path = fmt::format("sounds/{}/{}{}.wav", folder, json.Name(), suffix);
        try {
            // The seed is asked for by path, so raising the number of variants leaves the requests
            // for earlier takes as they were.
            job.Write(path, MakeTake(recipe, job.Seed(path)));
        } catch (const engine::Error& error) {
            json.Fail(error.what());
        }
    }
}

const Group Sounds("sound", [](Job& job) {
    const Voices voices = ReadVoices(job.ReadRecipe(VoicesFile));
    for (const auto& [name, file] : job.ReadRecipes()) {
        // Its members are voices, which lack what a sound must have.
        if (name == VoicesFile) {
            continue;
        }
        for (const engine::JsonReader& sound : file.Members()) {
            MakeSound(job, name, sound, voices);
        }
    }
});

}  // namespace
}  // namespace art::sound
