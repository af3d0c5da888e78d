/*
 * Tests the sound tools in the order they build on each other. Pure sine waves with known answers
 * check the loudness meter and the search for flaws, and both are then used to judge loops made by
 * the synthesiser. Further tests listen for the right notes at the right moments and check that
 * faulty recipes are refused with a useful message.
 */
#include "art/sound/synthesiser.h"

#include <cmath>
#include <numbers>

#include <gmock/gmock.h>

#include "art/sound/flaws.h"
#include "art/sound/loudness.h"
#include "engine/base/error.h"
#include "engine/base/json_reader.h"
#include "engine/base/random.h"

namespace art::sound {
namespace {

using testing::HasSubstr;

Channels Make(const std::string& recipe, uint64_t seed = 1) {
    // A new source for each call, so the result depends only on the recipe and the seed.
    engine::RandomSource random(seed);
    return Synthesise(ReadRecipe(engine::JsonReader::Parse(recipe, "test.json"), {}), random);
}

// One second of sound. A whole number of hertz therefore ends where it began and loops without a
// jump.
Signal Sine(double hertz, float level) {
    Signal signal(SampleRate);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = level * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * SecondsAt(i)));
    }
    return signal;
}

double HertzBetween(const Signal& signal, double from, double to) {
    int rises = 0;
    for (std::size_t i = SampleCount(from); i < SampleCount(to); ++i) {
        rises += signal[i] < 0 && signal[i + 1] >= 0;
    }
    return rises / (to - from);
}

TEST(Loudness, AgreesWithTheBroadcastStandard) {
    EXPECT_NEAR(Loudness({Sine(997, 1)}), -3.01, 0.15);
    // Each channel alone would measure about -23, and two equal channels add 3.
    EXPECT_NEAR(Loudness({Sine(997, 0.1f), Sine(997, 0.1f)}), -20, 0.15);
    // The same level as above in a single channel measures over 3 higher, since the meter weights
    // high tones more.
    EXPECT_NEAR(Loudness({Sine(10000, 0.1f)}), -19.7, 0.15);
}

TEST(Flaws, ClippingOffsetsAndClicksAreFound) {
    EXPECT_EQ(FindFlaw(Sine(100, 0.5f), true), std::nullopt);
    // At 100.1 Hz the second ends a tenth of the way into a cycle, at about 0.29, and the loop
    // then jumps back to 0.
    EXPECT_EQ(FindFlaw(Sine(100.1, 0.5f), true), "the loop clicks where it joins");
    EXPECT_EQ(FindFlaw(Sine(100.1, 0.5f), false), "the sound does not begin and end in silence");
    EXPECT_EQ(FindFlaw(Sine(100, 0.95f), true), "the sound clips");
    EXPECT_EQ(FindFlaw(Signal(100, 0.1f), true), "the sound is off centre");
}

TEST(Synthesiser, PlaysAScoreInTuneAndInTime) {
    // Each mark lasts 0.5 seconds and the bar line takes no time. A4 fills 0 to 1, the rest 1 to
    // 1.5 and C#3 1.5 to 2.5. The checks below stay inside those spans.
    const Signal tune = Make(R"({"seconds": 3, "loudness": -20, "layers": [
        {"notes": "A4 - | . C#3 -", "step": 0.5, "hold": 0.4, "decay": 0.05}]})")[0];
    EXPECT_NEAR(HertzBetween(tune, 0.1, 0.9), 440, 2);
    EXPECT_LT(Peak(Signal(&tune[SampleCount(1.1)], &tune[SampleCount(1.4)])), 0.001f);
    EXPECT_NEAR(HertzBetween(tune, 1.6, 2.4), 138.6, 2);
}

TEST(Synthesiser, ALoopJoinsCleanlyAtItsLoudnessAndItsSeedFixesIt) {
    // Chosen to be hard to join: 100.3 Hz does not fit a whole number of cycles into the second,
    // and the note at 0.9 and the reverb both ring on past the end.
    const std::string recipe = R"({"seconds": 1, "loudness": -9, "loop": true, "stereo": true, "layers": [
        {"drone": true, "pitch": 100.3, "roughness": 0.01, "lowPass": 900, "tremolo": {"rate": 2.3, "depth": 0.5}},
        {"at": 0.9, "pitch": 333, "attack": 0.05, "decay": 2, "pan": 1}], "reverb": {"seconds": 0.8, "mix": 0.3}})";
    const Channels loop = Make(recipe);
    EXPECT_NEAR(Loudness(loop), -9, 0.11);
    EXPECT_EQ(FindFlaw(loop[0], true), std::nullopt);
    EXPECT_EQ(FindFlaw(loop[1], true), std::nullopt);
    EXPECT_TRUE(loop == Make(recipe));
    EXPECT_FALSE(loop == Make(recipe, 2));
}

TEST(Synthesiser, ABadRecipeIsRefused) {
    // Each layer goes into a sound of one second that does not loop. That is why the drone is
    // refused, and why a layer starting at 5 seconds leaves silence. The pitch points are refused
    // because their times run backwards, from 1 to 0.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"pich": 3})", "test.json: layers[0].pich: unknown member"},
        {R"({"voice": "harp"})", "unknown voice"},
        {R"({"notes": "A4 H2"})", "layers[0].notes: \"H2\" is not a note"},
        {R"({"pitch": [[1, 100], [0, 200]]})", "layers[0].pitch[1][0]"},
        {R"({"drone": true})", "only a loop"},
        {R"({"at": 5})", "silent"},
        {R"({"decay": 0.002})", "without distortion"},
    };
    for (const auto& [layer, message] : cases) {
        EXPECT_THAT([&] { Make(R"({"seconds": 1, "loudness": -12, "layers": [)" + layer + "]}"); },
                    testing::ThrowsMessage<engine::Error>(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace art::sound
