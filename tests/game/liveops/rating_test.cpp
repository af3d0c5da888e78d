/*
 * Follows the request for a rating from the rules that allow it to the store page it opens. The
 * fixture plays up to the ninth story mission with a network available, and records links in place
 * of opening them. The tests then accept, decline or give stars, and check which links were opened
 * and whether another request is allowed. The last one checks the choice of store address on its
 * own, without any popup.
 */
#include <gmock/gmock.h>

#include "engine/base/stored_settings.h"
#include "engine/net/reachability.h"
#include "engine/platform/device.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/liveops/rating/app_rater.h"
#include "game/liveops/rating/custom_rating_presenter.h"
#include "game/liveops/rating/rating_popup.h"
#include "game_support/levels.h"
#include "game_support/recorded_analytics.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class RatingTest : public support::GameTest {
protected:
    RatingTest() {
        engine::OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
        // Stands in for the system's browser: the link is recorded, and true tells the game that
        // it was opened.
        engine::Java::SetLinkOpener([this](const std::string& link) {
            links.push_back(link);
            return true;
        });
        StartApp();
        support::GiveWeapon("Harrow");
        // Eight finished missions make the ninth the next one in the story, which is the level
        // begun below.
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 8);
        BeginLevel("HarbourStory09");
    }

    // The override is global and would outlast this fixture; nullopt gives the real network state
    // back.
    ~RatingTest() override { engine::OverrideReachability(std::nullopt); }

    static engine::Ref<Menu::RatingPopup> Popup() { return engine::Scenes::Find<Menu::RatingPopup>(); }

    std::vector<std::string> links;
};

TEST_F(RatingTest, AskedOnceFromTheMinimumLevelWithANetworkAndAYesOpensTheStoreForGood) {
    engine::OverrideReachability(engine::Reachability::NotReachable);
    // Level 7 is high enough, so the missing network alone refuses here, and level 4 below is
    // refused with a network. Neither refusal uses up the request, which is why AskedAnyRating is
    // still false.
    EXPECT_FALSE(AppRater::AskForRating(7));
    engine::OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
    EXPECT_FALSE(AppRater::AskForRating(4));
    EXPECT_FALSE(AppRater::AskedAnyRating());

    // Level 5 is the lowest that passes.
    EXPECT_TRUE(AppRater::AskForRating(5));
    RunFrames(2);
    ASSERT_TRUE(Popup());
    Popup()->OnAccept();
    RunSeconds(1);
    EXPECT_THAT(links, ElementsAre("market://details?id=com.quibbix.quorrel"));
    EXPECT_TRUE(AppRater::HasRated());
    // Having rated closes both kinds of request, however high the level.
    EXPECT_FALSE(AppRater::AskForRating(9));
    EXPECT_FALSE(AppRater::AskForSpecOpsRating(9));
    EXPECT_FALSE(engine::Scenes::Find("AppRater"));
}

TEST_F(RatingTest, ADeclineKeepsTheStoreShutAndLeavesTheSpecialOperationsPromptToAskOnce) {
    const auto analytics = support::RecordedAnalytics::Install();
    EXPECT_TRUE(AppRater::AskForRating(5));
    RunFrames(2);
    Popup()->OnDecline();
    RunSeconds(1);
    EXPECT_THAT(links, IsEmpty());
    // The network is there and the level is high enough; it is the earlier request that stops this
    // one.
    EXPECT_FALSE(AppRater::AskForRating(6));
    EXPECT_THAT(analytics->Take(), Contains(testing::StartsWith("PopupRating:No")));
    // The special operations request keeps its own record, so a declined story request does not
    // use it up.
    EXPECT_TRUE(AppRater::AskForSpecOpsRating(0));
    EXPECT_TRUE(AppRater::AskedForSpecOpsRating());
}

TEST_F(RatingTest, TheCustomPopupOpensTheStoreForFiveStarsAndTakesWordsForFewer) {
    support::ReceiveRemoteConfig(R"({"AppRater": {"CustomPrePopup": true}})");
    RunFrames(2);
    const auto analytics = support::RecordedAnalytics::Install();
    // The custom presenter exists once the configuration has asked for it and frames have run, so
    // the cast below depends on this check.
    ASSERT_TRUE(AppRater::CustomPresenter);
    auto& presenter = static_cast<ModulesVantor::Rating::CustomRatingPresenter&>(*AppRater::CustomPresenter);

    EXPECT_TRUE(AppRater::AskForRating(5));
    RunFrames(2);
    // A press is sent to the star itself, as the popup's own button would do it; submitting then
    // uses the star chosen last.
    presenter.Owner().FindDescendant("Star4")->SendMessage("OnPressed");
    presenter.OnStarsSubmit();
    RunFrames(1);
    // Four stars lead to the feedback step instead of the store, so a second submit is needed to
    // finish.
    presenter.OnFeedbackSubmit();
    RunFrames(2);
    EXPECT_THAT(links, IsEmpty());
    EXPECT_THAT(analytics->Take(), Contains(testing::HasSubstr(R"("option":"4 stars")")));

    // AskForRating has spent its one request by now, so the popup is opened directly for the
    // second half.
    AppRater::ShowCustomReview();
    RunFrames(2);
    presenter.Owner().FindDescendant("Star5")->SendMessage("OnPressed");
    presenter.OnStarsSubmit();
    RunFrames(2);
    EXPECT_THAT(links, ElementsAre("market://details?id=com.quibbix.quorrel"));
}

TEST_F(RatingTest, TheStorePageIsTheFirstThatNamesTheSystemElseTheOneForAny) {
    // A bare configuration is enough, because GetOSUrl looks at nothing but the address list and
    // the device's system name.
    AppRater::Config config;
    config.Url = {};
    EXPECT_FALSE(config.GetOSUrl());
    engine::Device().operatingSystem = "Linux 6.1";
    // The list is searched in order for a key that occurs in the system name. "iPhone" does not
    // occur in "Linux 6.1" but "Linux" does, so the search ends before "*".
    config.Url = {{"iPhone", "apple"}, {"Linux", "linux"}, {"*", "any"}};
    EXPECT_EQ(config.GetOSUrl(), "linux");
    config.Url = {{"iPhone", "apple"}, {"*", "any"}};
    EXPECT_EQ(config.GetOSUrl(), "any");
    config.Url = {{"iPhone", "apple"}};
    // With neither a matching key nor "*", there is no address at all.
    EXPECT_FALSE(config.GetOSUrl());
}

}  // namespace
}  // namespace quorrel
