/*
 * Plays a one-second tone through an AudioSource and checks both its reported state and the sound
 * that is mixed. AudioTest runs with no device open, where only positions and flags can be seen.
 * HeardAudioTest opens a loopback mixer, and its Listen runs frames and renders the same stretch
 * of time, so each call also moves playback on by a fifth of a second. The expected positions
 * therefore depend on how many frames and Listen calls came before them.
 */
#include "engine/audio/audio_source.h"

#include <cmath>
#include <numbers>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_reverb.h"
#include "engine/audio/audio_system.h"
#include "support/engine_test.h"

namespace engine {
namespace {

// Seconds of sound rendered for each frame that is run. The frame counts in the tests are worked
// out from it, such as 15 frames for 0.25 s.
constexpr double Frame = 1.0 / 60;
constexpr int ToneHertz = 450;

/// One second of a plain tone.
Waveform Tone() {
    // The loop adds as many samples as the rate, which makes exactly one second. A peak of 8000
    // gives a root mean square of about 5657 and leaves room for sounds to add up without
    // clipping.
    Waveform tone;
    for (int i = 0; i < tone.rate; ++i) {
        tone.samples.push_back(static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * ToneHertz * i / tone.rate)));
    }
    return tone;
}

class AudioTest : public support::EngineTest {
protected:
    AudioTest() {
        WriteContent("sounds/test/tone.wav", EncodeWav(Tone()));
        source = Spawn(R"({"components": {"AudioSource": {"clip": "test/tone"}}})")->Get<AudioSource>();
        RunFrames();
    }

    Ref<AudioSource> source;
};

TEST_F(AudioTest, PlaysByRealTimeAndPitchWithNoDevice) {
    // Game time stands still here, so playback can only advance by real time.
    Time::SetScale(0);
    source->SetPitch(2);
    source->Play();
    RunFrames(15);
    // 15 frames are 0.25 s, which at pitch 2 cover 0.5 s of the clip. After 16 more, 31/60 s times
    // 2 is 1.03 s, past the end.
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);
    RunFrames(16);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    RunFrames(45);
    // 45 frames at pitch 2 cover 1.5 s, which wraps to 0.5 s in the one-second clip.
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AClipFromAFileLetsGoOfItsSamplesOnceNothingPlaysThem) {
    const Ref<AudioClip> clip = source->Clip();
    // A weak pointer watches the samples without keeping them, so expired() tells when the last
    // share is gone.
    const std::weak_ptr<const Waveform> samples = clip->Samples();
    source->Play();
    RunFrames(3);
    clip->LetGo();
    EXPECT_FALSE(samples.expired()) << "the sound under way keeps its share";
    source->Stop();
    RunFrames();
    EXPECT_TRUE(samples.expired());
    // The length is still known without the samples, and asking for them afterwards reads the file
    // again.
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    EXPECT_EQ(clip->Samples()->samples, Tone().samples);

    // One made in memory has nothing to read them again from.
    const Ref<AudioClip> made = Assets::Create<AudioClip>(Tone());
    made->LetGo();
    EXPECT_EQ(made->Samples()->samples.size(), Tone().samples.size());
}

TEST_F(AudioTest, AClipFromAFileReadsItsSamplesWhenFirstAskedAndABrokenOneFailsAsItLoads) {
    Waveform half = Tone();
    half.samples.resize(half.samples.size() / 2);
    WriteContent("sounds/test/later.wav", EncodeWav(Tone()));
    const Ref<AudioClip> later = Assets::Load<AudioClip>("test/later");
    EXPECT_FLOAT_EQ(later->Length(), 1.0f);
    // The file is swapped between loading the clip and first asking for its samples. The length
    // came from the old file and the samples come from the new one, which shows that loading did
    // not read them.
    WriteContent("sounds/test/later.wav", EncodeWav(half));
    EXPECT_EQ(later->Samples()->samples, half.samples);

    // The header takes 44 bytes, so 56 bytes of sound are left of what it promises. That has to
    // fail on loading, not when the samples are first needed.
    WriteContent("sounds/test/cut.wav", EncodeWav(Tone()).substr(0, 100));
    EXPECT_THAT([] { Assets::Load<AudioClip>("test/cut"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("sounds/test/cut.wav: the sound is cut short")));
}

TEST_F(AudioTest, GoesOnFromWhereItWasPausedOrPut) {
    source->SetTime(0.25f);
    source->Play();
    RunFrames(15);
    source->Pause();
    // Two seconds are longer than what is left of the clip, so a pause that let time run on would
    // show.
    RunFrames(120);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);
    // Play on a source that is already playing starts again from 0, whereas after Pause it
    // resumes.
    source->Play();
    EXPECT_EQ(source->Time(), 0);
}

struct Heard {
    double left = 0;  // the root mean square of the samples
    double right = 0;
    double hertz = 0;
};

class HeardAudioTest : public AudioTest {
protected:
    // The loopback output is opened here and not in a constructor because a fatal assertion
    // returns from the function, which a constructor does not allow.
    void SetUp() override {
        _mixer = System::Get<AudioSystem>().Open(Mixer::Output::Loopback);
        ASSERT_NE(_mixer, nullptr);
    }

    /// Runs a fifth of a second, and measures its second half, when any change has settled.
    Heard Listen() {
        Record(6);
        const std::vector<int16_t> mix = Record(6);
        Heard heard;
        // Samples alternate left and right, so a step of 2 is one frame. It starts at the second
        // frame because each is compared with the one before it.
        for (size_t i = 2; i < mix.size(); i += 2) {
            heard.left += mix[i] * mix[i];
            heard.right += mix[i + 1] * mix[i + 1];
            // Counts rises through zero. The measured part lasts 0.1 s, so each one stands for 10
            // Hz: 45 rises give 450. The result is thus no finer than 10 Hz, which is why the
            // tests allow that much.
            heard.hertz += mix[i - 2] < 0 && mix[i] >= 0 ? 10 : 0;
        }
        const double frames = static_cast<double>(mix.size()) / 2;
        return {std::sqrt(heard.left / frames), std::sqrt(heard.right / frames), heard.hertz};
    }

    /// The mix is dithered, so silence is not quite zero.
    bool HearsSomething() { return Listen().left > 2; }

private:
    std::vector<int16_t> Record(int frames) {
        std::vector<int16_t> mix;
        for (int i = 0; i < frames; ++i) {
            // The engine moves on first and the mixer then renders the same length of time, so a
            // change made by a test is heard from the next frame on.
            RunFrames();
            std::ranges::copy(_mixer->Render(Frame).samples, std::back_inserter(mix));
        }
        return mix;
    }

    Mixer* _mixer = nullptr;
};

TEST_F(HeardAudioTest, VolumePitchAndMuteReachTheMix) {
    source->SetLoop(true);
    source->Play();
    const Heard full = Listen();
    EXPECT_GT(full.left, 2000);
    EXPECT_NEAR(full.right, full.left, 20);
    EXPECT_NEAR(full.hertz, ToneHertz, 10);

    source->SetVolume(2.197f);
    // A volume this far above 1 sounds no louder than the source did before it was set.
    EXPECT_NEAR(Listen().left, full.left, 20);
    source->SetVolume(0.5f);
    source->SetPitch(2);
    const Heard changed = Listen();
    EXPECT_NEAR(changed.left, full.left / 2, 20);
    EXPECT_NEAR(changed.hertz, 2 * ToneHertz, 10);

    source->SetMute(true);
    EXPECT_FALSE(HearsSomething());
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    // Five turns last 1 s, and at pitch 2 the clip is over in 0.5 s, so the loop must go round
    // without falling silent.
    for (int turn = 0; turn < 5; ++turn) {
        EXPECT_TRUE(HearsSomething());
    }
    Destroy(&source->Owner());
    EXPECT_FALSE(HearsSomething());
}

TEST_F(HeardAudioTest, AScheduledSourceCountsAsPlayingButIsHeardOnlyInItsTime) {
    // The source sounds from 0.25 s to 0.45 s. The three listens measure 0.1 to 0.2 s, 0.3 to 0.4
    // s and 0.5 to 0.6 s, so only the middle one hears it, and after it the position is 0.4 - 0.25
    // = 0.15 s.
    source->PlayScheduled(Audio::Now() + 0.25);
    source->SetScheduledEndTime(Audio::Now() + 0.45);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(HearsSomething());
    EXPECT_TRUE(HearsSomething());
    EXPECT_NEAR(source->Time(), 0.15, 1e-4);
    EXPECT_FALSE(HearsSomething());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(HeardAudioTest, APausedListenerHoldsSourcesAndDropsOneShots) {
    source->Play();
    const Heard alone = Listen();
    Audio::SetListenerPaused(true);
    source->PlayOneShot(source->Clip());
    EXPECT_FALSE(HearsSomething());
    EXPECT_TRUE(source->IsPlaying());
    // The position stays where the first listen left it. Once the pause ends, the level must match
    // the source alone; a one-shot that had merely been held back would add to it.
    EXPECT_NEAR(source->Time(), 0.2, 1e-4);
    Audio::SetListenerPaused(false);
    EXPECT_NEAR(Listen().left, alone.left, 20);

    runtime->SetPaused(true);
    EXPECT_FALSE(HearsSomething());
    runtime->SetPaused(false);
    EXPECT_TRUE(HearsSomething());
}

TEST_F(HeardAudioTest, OneShotsAddUpAndStopWithTheirSource) {
    source->PlayOneShot(source->Clip(), 0.5f);
    const Heard one = Listen();
    source->Stop();
    EXPECT_FALSE(HearsSomething());
    source->PlayOneShot(source->Clip(), 0.5f);
    source->PlayOneShot(source->Clip(), 0.5f);
    // Both copies start in the same frame and so run in phase, which doubles the level.
    EXPECT_NEAR(Listen().left, 2 * one.left, 20);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(HeardAudioTest, ASoundOfNoSourceOutlastsItsSceneAndClipAndChannelsAreReused) {
    // Asks for twice as many sounds as there are channels, so the sound played next must still
    // find one.
    for (size_t i = 0; i < 2 * Mixer::ChannelCount; ++i) {
        source->PlayOneShot(source->Clip(), 0.001f);
    }
    Listen();
    Audio::PlayOneShot(source->Clip());
    LoadScene("[]");
    Assets::UnloadUnused();
    EXPECT_GT(Listen().left, 2000);
    // Together with the listen before it, these four make up the clip's full second, so the next
    // one must be silent.
    for (int turn = 0; turn < 4; ++turn) {
        Listen();
    }
    EXPECT_FALSE(HearsSomething());
}

TEST_F(HeardAudioTest, ASpatialSourceIsHeardFromItsSideAndFadesWithDistance) {
    const Ref<SceneObject> ears = Spawn(R"({"position": [0, 0, 50], "components": {"AudioListener": {}}})");
    source->SetSpatial(true);
    source->SetLoop(true);
    source->Play();
    source->Owner().SetPosition({10, 0, 50});
    const Heard near = Listen();
    // The source lies 10 to the right of a listener that faces along positive z.
    EXPECT_GT(near.right, 3 * near.left);

    ears->SetEulerAngles({0, 180, 0});
    source->Owner().SetPosition({40, 0, 50});
    // Turned half round, the listener has the source on the left. Four times the distance, 40
    // against 10, leaves a quarter of the level.
    EXPECT_NEAR(Listen().left, near.right / 4, near.right / 50);
    source->Owner().SetPosition({source->MaxDistance(), 0, 50});
    EXPECT_FALSE(HearsSomething());

    Audio::PlayClipAtPoint(source->Clip(), {-20, 0, 50});
    const Heard atPoint = Listen();
    EXPECT_GT(atPoint.right, 3 * atPoint.left);
    // The clip has ended by then, and whatever was created to play it at the point must be gone,
    // which leaves only the fixture's source.
    RunSeconds(1);
    EXPECT_EQ(Scenes::FindAll<AudioSource>().size(), 1u);
}

TEST_F(HeardAudioTest, AnEchoOutlastsTheSoundInAZoneOrThroughAFilter) {
    const auto tailAfterABurst = [&] {
        // Heard in the first half of what is listened to, and over before the half that is measured.
        source->Play();
        source->SetScheduledEndTime(Audio::Now() + 0.05);
        return HearsSomething();
    };
    const auto letTheEchoDie = [&] {
        // 25 listens are 5 s, longer than the zone's decay time of 3 s, so no old echo reaches the
        // next check.
        for (int i = 0; i < 25; ++i) {
            Listen();
        }
    };
    EXPECT_FALSE(tailAfterABurst());

    const Ref<SceneObject> ears = Spawn(R"({"position": [0, 0, 100], "components": {"AudioListener": {}}})");
    const Ref<SceneObject> hall = Spawn(R"({"components": {"AudioReverbZone": {"minDistance": 20, "maxDistance": 30,
        "reverbLevel": 1, "decayTime": 3}}})");
    EXPECT_FALSE(tailAfterABurst()) << "the listener is outside the zone";
    ears->SetPosition({0, 0, 10});
    EXPECT_TRUE(tailAfterABurst());
    // 25 lies halfway between the inner distance of 20, where the zone is at full level, and the
    // outer one of 30, where it ends.
    EXPECT_NEAR(hall->Get<AudioReverbZone>()->LevelAt({0, 0, 25}), 0.5f, 1e-5f);

    hall->SetActive(false);
    letTheEchoDie();
    EXPECT_FALSE(tailAfterABurst());
    source->Owner().Add<AudioReverbFilter>();
    EXPECT_TRUE(tailAfterABurst());
    source->Owner().Get<AudioReverbFilter>()->SetEnabled(false);
    letTheEchoDie();
    EXPECT_FALSE(tailAfterABurst());
}

}  // namespace
}  // namespace engine
