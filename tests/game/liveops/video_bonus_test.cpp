/*
 * Checks how level loads are counted towards a video gift, what each gift holds, and how remote
 * lists and saved state affect it. The tests work on a VideoBonus of their own, while the started
 * app supplies story progress and configuration. A round runs from OnLevelLoaded through
 * CanShowOffer and GetGift to ShowedGift, which opens the next round. Assigning a new VideoBonus
 * goes back to the first round.
 */
#include "game/liveops/ads/video_bonus.h"

#include <gmock/gmock.h>

#include "desktop/phone/adverts.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_data.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"

namespace quorrel {
namespace {

using testing::ElementsAre;

class VideoBonusTest : public support::GameTest {
protected:
    VideoBonusTest() {
        StartApp();
        RunFrames(2);
    }

    static void WinStory(int count) { support::WinLevels(App::User()->Regions()[0]->NormalLevels(), count); }

    /// The level loads that each of the next gifts needed, using each up as it comes.
    std::vector<int> LoadsForGifts(int gifts) {
        std::vector<int> loads;
        for (int gift = 0; gift < gifts; ++gift) {
            int count = 0;
            // The cap keeps a bonus that never counts from looping forever; a result of 100 then
            // means that no gift came.
            while (!bonus.CanShowOffer() && count < 100) {
                bonus.OnLevelLoaded("level", 0);
                ++count;
            }
            loads.push_back(count);
            bonus.ShowedGift();
        }
        return loads;
    }

    /// The item's name and the amount of each of the next gifts.
    std::vector<std::string> NextGifts(int gifts) {
        std::vector<std::string> shown;
        for (int gift = 0; gift < gifts; ++gift) {
            // There is no cap here, so enough story missions must be won before the call or the
            // loop never ends.
            while (!bonus.CanShowOffer()) {
                bonus.OnLevelLoaded("level", 0);
            }
            // The gift has to be read before ShowedGift moves on to the next one.
            const std::optional<VideoBonus::VideoGift> offered = bonus.GetGift();
            shown.push_back(offered ? offered->Item->Name() + " " + std::to_string(offered->Amount) : "none");
            bonus.ShowedGift();
        }
        return shown;
    }

    // Built before the constructor's body runs, and so before StartApp: creating a VideoBonus must
    // not need a started app.
    VideoBonus bonus;
};

TEST_F(VideoBonusTest, NothingCountsBeforeTheSixteenthStoryMissionIsWon) {
    WinStory(15);
    EXPECT_THAT(LoadsForGifts(1), ElementsAre(100));
}

TEST_F(VideoBonusTest, GiftsComeAfterFiveSevenTenAndThenFifteenLoadsAndAlternateHardAndSoft) {
    WinStory(16);
    // After the fourth gift the last step repeats, so the fifth takes 15 loads too.
    EXPECT_THAT(LoadsForGifts(5), ElementsAre(5, 7, 10, 15, 15));
    bonus = VideoBonus();
    EXPECT_THAT(NextGifts(3), ElementsAre("HardCurrency 2", "SoftCurrency 500", "HardCurrency 2"));
}

TEST_F(VideoBonusTest, AWaitingGiftIsOfferedOnlyWhileAVideoIsReadyAndNoMoreIsCountedMeanwhile) {
    WinStory(16);
    for (int load = 0; load < 5; ++load) {
        bonus.OnLevelLoaded("level", 0);
    }
    desktop::Adverts::SetReady(false);
    EXPECT_FALSE(bonus.GetGift());
    // A sixth load while the gift waits; had it been counted, PlayCount would read 1.
    bonus.OnLevelLoaded("level", 0);
    EXPECT_EQ(bonus.PlayCount(), 0);
    desktop::Adverts::SetReady(true);
    EXPECT_TRUE(bonus.GetGift());
}

// One unfit entry discards its whole list: [-2, 4] gives the built-in 2, not the valid 4.
TEST_F(VideoBonusTest, EmptyOrNegativeRemoteListsTakeTheBuiltInOnes) {
    WinStory(16);
    const std::vector<std::string> configs{
        R"({"VideoBonus": {"MaxPlayCounts": [], "SoftCurrencies": [], "HardCurrencies": []}})",
        R"({"VideoBonus": {"MaxPlayCounts": [0, -3], "SoftCurrencies": [-500], "HardCurrencies": [-2, 4]}})",
    };
    for (const std::string& config : configs) {
        support::ReceiveRemoteConfig(config);
        RunFrames(2);
        bonus = VideoBonus();
        EXPECT_THAT(LoadsForGifts(2), ElementsAre(5, 7)) << config;
        bonus = VideoBonus();
        EXPECT_THAT(NextGifts(2), ElementsAre("HardCurrency 2", "SoftCurrency 500")) << config;
    }
    support::ReceiveRemoteConfig(R"({"VideoBonus": {"MaxPlayCounts": [2], "HardCurrencies": [3, 6]}})");
    RunFrames(2);
    bonus = VideoBonus();
    // A list of one entry serves every round, so each gift takes 2 loads.
    EXPECT_THAT(LoadsForGifts(3), ElementsAre(2, 2, 2));
    EXPECT_EQ(bonus.GetDebugGift(true)->Amount, 3);
}

// The play count is held between 0 and the current round's maximum, 5 at first. Index 9 becomes 3,
// the last of the steps 5, 7, 10 and 15, which then allows counts up to 15.
TEST_F(VideoBonusTest, WritesAreClampedAndTheStateSurvivesASave) {
    bonus.SetPlayCount(99);
    EXPECT_EQ(bonus.PlayCount(), 5);
    bonus.SetPlayCount(-4);
    EXPECT_EQ(bonus.PlayCount(), 0);
    bonus.SetCurrentPlayCountIndex(9);
    EXPECT_EQ(bonus.CurrentPlayCountIndex(), 3);
    EXPECT_EQ(bonus.MaxPlayCount(), 15);
    bonus.SetPlayCount(4);

    VideoBonus loaded;
    loaded.Load(bonus.Save({}), {});
    EXPECT_EQ(loaded.PlayCount(), 4);
    EXPECT_EQ(loaded.CurrentPlayCountIndex(), 3);
    // A value of the wrong shape resets the state to the first round instead of keeping the 3
    // loaded before.
    loaded.Load(SaveValue("nothing"), {});
    EXPECT_EQ(loaded.CurrentPlayCountIndex(), 0);
    EXPECT_FALSE(loaded.CanShowOffer());
}

}  // namespace
}  // namespace quorrel
