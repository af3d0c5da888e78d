/*
 * Plays tracks through the music player and reads the result off its audio sources: which are
 * playing, how loud, and how far along. The tests cover a cross-fade between two tracks, a fade
 * that interrupts another, and the menu track, which goes on silently while its samples are
 * released.
 */
#include "game/core/audio/music.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/waveform.h"
#include "game/core/app.h"
#include "game/core/audio/menu_music.h"
#include "game_support/game_test.h"

namespace quorrel::Framework {
namespace {

using engine::AudioSource;

class MusicPlayer : public support::GameTest {
protected:
    static std::vector<engine::Ref<AudioSource>> Playing() {
        auto sources = Music::Instance()->Owner().GetAll<AudioSource>();
        // The owner also keeps sources that have stopped, so these are filtered out before
        // counting.
        std::erase_if(sources, [](const AudioSource* source) { return !source->IsPlaying(); });
        return sources;
    }
};

TEST_F(MusicPlayer, CrossFadesToTheNextTrack) {
    const auto win = engine::Assets::Load<engine::AudioClip>("music/win");
    Music::Play(engine::Assets::Load<engine::AudioClip>("music/menu"), 0.5f);
    RunSeconds(2);
    // A requested volume of 0.5 settles at 0.5 * 1.3 * 1.3 = 0.845 for this track.
    EXPECT_FLOAT_EQ(Playing().at(0)->Volume(), 0.5f * 1.3f * 1.3f);
    Music::Play(win, 0.5f, 1.0f, 0.0f);
    RunSeconds(0.75);
    // Both tracks sound 0.75 seconds after the change; by 1.75 seconds the old one has stopped.
    ASSERT_EQ(Playing().size(), 2u);
    RunSeconds(1);
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0]->Clip(), win);
    Music::SetVolume(0.5f);
    // The win track was started at 0.5, so the new setting gives 0.5 * 0.5 * 1.3 = 0.325, with the
    // factor 1.3 only once.
    EXPECT_FLOAT_EQ(Playing()[0]->Volume(), 0.25f * 1.3f);
    Music::Stop(0.0f);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(MusicPlayer, ANewFadeTakesOverOnlyOnceTheRunningOneHasGivenWay) {
    Music::Play(engine::Assets::Load<engine::AudioClip>("music/menu"), 0.5f, 2.0f);
    RunSeconds(1.25);
    const engine::Ref<AudioSource> source = Playing().at(0);
    const float midway = source->Volume();
    ASSERT_GT(midway, 0.0f);
    Music::FadeVolume(0.1f, 1.0f);
    RunFrames(1);
    // The running fade has seen its cancellation and changed nothing more; the new one has not yet begun.
    EXPECT_EQ(source->Volume(), midway);
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(source->Volume(), 0.1f);
}

TEST_F(MusicPlayer, TheMenuTrackPlaysOnUnheardAndComesBackWithTheMenus) {
    StartGame();
    RunSeconds(3);
    const engine::Ref<AudioSource> source = Playing().at(0);
    // A weak pointer, because an owning one would itself keep the samples loaded and expired()
    // could not become true.
    const std::weak_ptr<const engine::Waveform> samples = source->Clip()->Samples();
    App::MenuMusic()->Stop();
    RunSeconds(1);
    EXPECT_GT(source->Volume(), 0.0f);
    RunSeconds(1.1);
    // Unheard, it goes on in time alone, and its samples are let go.
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_TRUE(samples.expired());
    App::GotoMenus();
    RunSeconds(4);
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0], source);
    EXPECT_GT(source->Volume(), 0.0f);
    // The waits add up to 3 + 1 + 1.1 + 4 = 9.1 seconds, so a position past 9 shows that the track
    // ran on through the silence and did not start over.
    EXPECT_GT(source->Time(), 9.0f);
}

}  // namespace
}  // namespace quorrel::Framework
