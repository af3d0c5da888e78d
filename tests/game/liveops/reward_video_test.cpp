#include <gmock/gmock.h>

#include "desktop/phone/adverts.h"
#include "engine/scene/scenes.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/core/app.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

class RewardVideoTest : public support::GameTest {
protected:
    RewardVideoTest() {
        StartApp();
        support::GiveWeapon("Harrow");
    }

    static FinishLevelRewardVideoInteractor& Video() { return *App::FinishLevelRewardVideoInteractor(); }

    /// Starts missions until the result offers the video; gives how many it took, or 0 if none in 20.
    int StartsUntilOffered() {
        // One round is a start, a win and the question whether to offer. The counts live in the
        // interactor, so a second call goes on from the last offer and does not begin anew.
        for (int starts = 1; starts <= 20; ++starts) {
            Video().OnStartedMission();
            Video().OnMissionWin();
            if (Video().ShouldPresent()) {
                return starts;
            }
        }
        return 0;
    }
};

TEST_F(RewardVideoTest, TheFirstOfferComesAFewStartsIntoASessionAndTheNextAFewStartsAfterIt) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 8);
    BeginLevel("HarbourStory09");
    const int first = StartsUntilOffered();
    // The number is drawn at random, so the tests check its range: 3 to 5 starts in a session,
    // then 5 to 8 after an offer.
    EXPECT_THAT(first, AllOf(Ge(3), Le(5)));
    EXPECT_TRUE(Video().SeenVideoThisSession());
    // Being offered is enough to reset this count; no video was watched here.
    EXPECT_EQ(Video().MissionsStartedSinceLastVideo(), 0);
    EXPECT_THAT(StartsUntilOffered(), AllOf(Ge(5), Le(8)));

    // A stay in the background starts a session, which draws its own number again.
    StayAway(1);
    EXPECT_FALSE(Video().SeenVideoThisSession());
    EXPECT_EQ(Video().MissionsStartedOnSession(), 0);
    EXPECT_THAT(Video().NextMissionAfterSessionStart(), AllOf(Ge(3), Le(5)));
}

TEST_F(RewardVideoTest, EarlyStoryMissionsAndSpecialOperationsNeitherCountNorOffer) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 6);
    BeginLevel("HarbourStory07");
    EXPECT_FALSE(Video().IsPresentable());
    // Zero means that twenty rounds passed without an offer. The next check shows why: the starts
    // were not counted at all.
    EXPECT_EQ(StartsUntilOffered(), 0);
    EXPECT_EQ(Video().MissionsStartedOnSession(), 0);

    // Finishes more of the story, so that the refusal below comes from the kind of mission and not
    // from too little progress.
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 12);
    BeginLevel("HarbourSpecOps1");
    EXPECT_FALSE(Video().IsPresentable());
}

TEST_F(RewardVideoTest, WithNoVideoReadyTheOfferWaitsAndAConfigurationChangeDrawsAgain) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 8);
    BeginLevel("HarbourStory09");
    desktop::Adverts::SetReady(false);
    // The starts still count while no video is ready, but a round without an offer neither resets
    // the count nor marks the video as seen.
    EXPECT_EQ(StartsUntilOffered(), 0);
    EXPECT_FALSE(Video().SeenVideoThisSession());
    desktop::Adverts::SetReady(true);
    // The twenty rounds above have long passed the drawn number, so the first start with a video
    // ready is offered.
    EXPECT_EQ(StartsUntilOffered(), 1);

    // Equal limits leave the draw a single result, so the new number can be checked exactly.
    support::ReceiveRemoteConfig(
        R"({"FinishLevelRewardVideoInteractor": {"MinMissionsStartsAfterVideo": 2, "MaxMissionsStartsAfterVideo": 2}})");
    RunFrames(2);
    EXPECT_EQ(Video().NextMissionAfterVideo(), 2);
}

TEST_F(RewardVideoTest, TheReofferFollowsOnlyAWatchedOfferAndComesOnceAResult) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 8);
    BeginLevel("HarbourStory09");
    // With each limit at 1, every start brings an offer, and the rest of the test can deal with
    // the second offer alone.
    support::ReceiveRemoteConfig(R"({"FinishLevelRewardVideoInteractor": {
        "MinMissionsStartsAfterSessionBegin": 1, "MaxMissionsStartsAfterSessionBegin": 1,
        "MinMissionsStartsAfterVideo": 1, "MaxMissionsStartsAfterVideo": 1}})");
    RunFrames(2);
    // Offered and left without watching: nothing to offer again.
    ASSERT_EQ(StartsUntilOffered(), 1);
    // A second offer depends on a watched video, and this offer was left alone.
    EXPECT_FALSE(Video().TryShowPopup());
    Video().OnNextPressed();
    // Watched this time, and so offered again next time, once.
    ASSERT_EQ(StartsUntilOffered(), 1);
    Video().OnWatchVideoPressed();
    WatchAdvert();
    // Having just watched does not bring the popup up on the same result; it waits until the next
    // one.
    EXPECT_FALSE(Video().TryShowPopup());
    Video().OnNextPressed();
    ASSERT_EQ(StartsUntilOffered(), 1);
    EXPECT_TRUE(Video().TryShowPopup());
    // The first call used up the second offer for this result, even though the popup was not
    // answered.
    EXPECT_FALSE(Video().TryShowPopup());
}

TEST_F(RewardVideoTest, AWatchedVideoPaysTheMissionAgainAndOnlyTheFirstOneEverIsThanked) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 8);
    BeginLevel("HarbourStory09");
    User::Profile& profile = *App::User();
    const int64_t reward = App::CurrentLevel()->RecentTotalSoftCurrencyReward();
    // A round starting balance makes the sums easy to follow: one video gives 100 + reward, two
    // give 100 + 2 * reward.
    profile.SetSoftCurrency(100);
    Video().OnWatchVideoPressed();
    WatchAdvert();
    EXPECT_EQ(profile.SoftCurrency(), 100 + reward);
    const engine::Ref<Menu::DialogPopup> thanks = LevelController::Instance()->Screens()->GetPopup<Menu::DialogPopup>();
    EXPECT_TRUE(thanks->Owner().IsActive());
    // The popup is closed before the second video, so that finding it inactive afterwards proves
    // it was not opened again.
    thanks->Dismiss(true);
    RunFrames(2);

    Video().OnWatchVideoPressed();
    WatchAdvert();
    EXPECT_EQ(profile.SoftCurrency(), 100 + 2 * reward);
    EXPECT_FALSE(thanks->Owner().IsActive());

    // Closed early, it pays nothing.
    Video().OnWatchVideoPressed();
    // The advert needs a few frames to appear before it can be found and told to close.
    RunFrames(2);
    engine::Scenes::Find("Advert(Clone)")->SendMessage("Close");
    RunFrames(2);
    EXPECT_EQ(profile.SoftCurrency(), 100 + 2 * reward);
}

}  // namespace
}  // namespace quorrel
