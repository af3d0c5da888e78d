#include <gmock/gmock.h>

#include "desktop/phone/adverts.h"
#include "desktop/phone/publisher.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/publisher/zantho_manager.h"
#include "game/store/ui/buy_panel.h"
#include "game_support/recorded_analytics.h"
#include "game_support/services_test.h"
#include "game_support/shopping_test.h"

namespace quorrel {
namespace {

using Ads::Control;
using testing::Contains;
using testing::ElementsAre;

// How long a video is given to count down. Watch waits one second longer before it looks.
constexpr double AdvertSeconds = 5;

// The ways a requested video can end; WatchedThrough is the one that counts.
enum class Ending { WatchedThrough, ClosedEarly, Failed, NotReady };

class AdsControlTest : public support::GameTest {
protected:
    AdsControlTest() {
        StartApp();
        RunFrames(2);
    }

    // Looked up on each call, so it does not hold on to the control of an earlier app.
    static Control& Ads() { return *App::Ads(); }

    /// As the player's press on its close button does.
    void CloseAdvert() {
        const engine::Ref<engine::SceneObject> advert = engine::Scenes::Find("Advert(Clone)");
        // A fatal check leaves only this helper, not the test that called it.
        ASSERT_TRUE(advert);
        advert->SendMessage("Close");
        RunFrames(2);
    }

    /// Shows a video and ends it so; gives every answer that the asker heard.
    std::vector<bool> Watch(Ending ending) {
        // The readiness and failure switches are set before the request, as they decide what
        // becomes of it.
        desktop::Adverts::SetReady(ending != Ending::NotReady);
        if (ending == Ending::Failed) {
            desktop::Adverts::FailNext();
        }
        std::vector<bool> answers;
        Ads().ShowIncentivizedVideo(Control::VideoLocation::LevelEnd,
                                    [&](bool watched) { answers.push_back(watched); });
        // The answer must come in a later frame, even when no advert is ready. This check is
        // non-fatal because the function returns a value.
        EXPECT_TRUE(answers.empty()) << "answered within the call";
        if (ending == Ending::ClosedEarly) {
            // Two frames put the advert on screen, and closing it then is far short of its count.
            RunFrames(2);
            CloseAdvert();
        }
        // All endings wait this long, so a second, late answer would end up in the list and fail
        // the test.
        RunSeconds(AdvertSeconds + 1);
        if (ending == Ending::WatchedThrough) {
            // Its count done, it waits for the player to close it, and nobody has heard of it yet.
            EXPECT_TRUE(desktop::Adverts::Playing());
            EXPECT_TRUE(answers.empty());
            RunSeconds(AdvertSeconds);
            CloseAdvert();
        }
        // Undoes NotReady, so that the next case starts with adverts available.
        desktop::Adverts::SetReady(true);
        return answers;
    }
};

TEST_F(AdsControlTest, OnlyAVideoWatchedToItsEndCountsAndAnswersTrueEachShowOnce) {
    struct Case {
        Ending ending;
        bool watched;
    };
    // The paid case comes first, so a later case that wrongly counted would push the total from 1
    // to 2. The control is shared by all four, and the expected total runs on between them.
    const std::vector<Case> cases{{Ending::WatchedThrough, true},
                                  {Ending::ClosedEarly, false},
                                  {Ending::Failed, false},
                                  {Ending::NotReady, false}};
    int expected = 0;
    for (const Case& test : cases) {
        // One element exactly: neither silence nor a repeated answer passes.
        EXPECT_THAT(Watch(test.ending), ElementsAre(test.watched)) << static_cast<int>(test.ending);
        expected += test.watched ? 1 : 0;
        EXPECT_EQ(Ads().TotalVideosWatched(), expected) << static_cast<int>(test.ending);
        EXPECT_FALSE(engine::Scenes::Find("Advert(Clone)"));
    }
}

TEST_F(AdsControlTest, TheAskerHearsBeforeTheCountGrowsAndAnAnswerForAnEndedShowIsDropped) {
    std::vector<int> countsHeard;
    // The callback reads the total at the moment it is called. It hears 0, and the total is 1 only
    // afterwards.
    Ads().ShowIncentivizedVideo(Control::VideoLocation::Home,
                                [&](bool) { countsHeard.push_back(Ads().TotalVideosWatched()); });
    WatchAdvert();
    // The publisher says again that the first show has finished.
    desktop::Publisher::Post(ZanthoProtocol::ResultType::Video, ZanthoProtocol::SuccessCode,
                             engine::Json::Object{{"show", int64_t{1}}, {"event", "finished"}});
    RunFrames(2);
    // Still a single entry: the repeated finish reached neither the asker nor the count, and left
    // just a log line.
    EXPECT_THAT(countsHeard, ElementsAre(0));
    EXPECT_EQ(Ads().TotalVideosWatched(), 1);
    EXPECT_TRUE(Logged("ended advert 1 twice"));
}

TEST_F(AdsControlTest, ASecondVideoWhileOneShowsFailsAndTheFirstStillPays) {
    std::vector<std::string> answers;
    // Each callback has a word for the expected outcome and a stray letter for the wrong one, so
    // one list checks both results and their order.
    Ads().ShowIncentivizedVideo(Control::VideoLocation::Home, [&](bool ok) { answers.push_back(ok ? "first" : "x"); });
    // The first video must be on screen before the second is asked for. The second then fails
    // while the first is still running, which is why its answer comes first.
    RunFrames(2);
    Ads().ShowIncentivizedVideo(Control::VideoLocation::Shop, [&](bool ok) { answers.push_back(ok ? "y" : "second"); });
    WatchAdvert();
    EXPECT_THAT(answers, ElementsAre("second", "first"));
}

TEST_F(AdsControlTest, AnInterstitialShowsOnlyWhenReadyAndItsFailureIsReported) {
    const auto analytics = support::RecordedAnalytics::Install();
    desktop::Adverts::SetReady(false);
    EXPECT_FALSE(Ads().TryShowInterstitial(Control::InterstitialLocation::HUB));
    RunFrames(2);
    EXPECT_FALSE(desktop::Adverts::Playing());

    desktop::Adverts::SetReady(true);
    EXPECT_TRUE(Ads().TryShowInterstitial(Control::InterstitialLocation::HUB));
    RunFrames(2);
    EXPECT_TRUE(desktop::Adverts::Playing());
    engine::Scenes::Find("Advert(Clone)")->SendMessage("Close");
    RunFrames(2);
    EXPECT_FALSE(desktop::Adverts::Playing());
    // Lets the two second gap pass; otherwise the next request would be refused and the failure
    // not reached.
    RunSeconds(2);
    desktop::Adverts::FailNext();
    // True means that the request was accepted. The failure comes afterwards, as an analytics
    // event.
    EXPECT_TRUE(Ads().TryShowInterstitial(Control::InterstitialLocation::HUB));
    RunFrames(2);
    EXPECT_THAT(analytics->Take(), Contains(R"(LogAdsError {"error":"no_video_interstitial"})"));
    // Closing an interstitial counts no video.
    EXPECT_EQ(Ads().TotalVideosWatched(), 0);
}

// The publisher paces its interstitials by the default rules of the game's ads module.
TEST_F(AdsControlTest, InterstitialsComeAtMostFiveASessionAndTwoSecondsApart) {
    // Gives the immediate answer, and closes the advert if one appeared so that it cannot block
    // the next request.
    const auto showAndClose = [&] {
        const bool shown = Ads().TryShowInterstitial(Control::InterstitialLocation::HUB);
        RunFrames(2);
        if (const engine::Ref<engine::SceneObject> advert = engine::Scenes::Find("Advert(Clone)")) {
            advert->SendMessage("Close");
            RunFrames(2);
        }
        return shown;
    };
    for (int shown = 0; shown < 5; ++shown) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(showAndClose());
        // The refused request does not use up one of the five, or the loop would run out before
        // its last pass.
        EXPECT_FALSE(showAndClose()) << "within two seconds of the last";
        RunSeconds(2);
    }
    // The two seconds have passed here, so it is the session's limit that refuses. A minute in the
    // background then starts a new session and the count begins again.
    EXPECT_FALSE(showAndClose()) << "a sixth in the session";
    StayAway(60);
    EXPECT_TRUE(showAndClose()) << "in the next session";
}

TEST_F(AdsControlTest, ThePayingFlagNeverTurnsOffAndTheCountersSurviveASave) {
    Ads().SetPayingUser(true);
    // Once set, the flag ignores a false, whether it comes from this setter or from a loaded save.
    Ads().SetPayingUser(false);
    EXPECT_TRUE(Ads().PayingUser());
    Ads().DebugSetVideoCount(12);

    SaveObject stored;
    stored.Set(Control::SaveTag::PayingUser, false);
    Ads().Load(stored, {});
    EXPECT_TRUE(Ads().PayingUser());
    // Neither a value of the wrong type nor an empty object resets the counters: the 12 stays.
    Ads().Load(SaveValue("not an object"), {});
    Ads().Load(SaveObject(), {});
    EXPECT_EQ(Ads().TotalVideosWatched(), 12);

    App::SaveGame();
    Relaunch();
    // Read through App::Ads() after the relaunch, so the values come from the new app and its
    // save.
    EXPECT_TRUE(App::Ads()->PayingUser());
    EXPECT_EQ(App::Ads()->TotalVideosWatched(), 12);
}

// Adds a running store to the shopping fixture, for purchases that go through the payment sheet.
class PayingUserTest : public support::ShoppingTest {
protected:
    PayingUserTest() { StartStore(); }
};

TEST_F(PayingUserTest, ADeliveredRealMoneyPurchaseMakesAPayingUserAndAnAbandonedOneDoesNot) {
    // Switches the no-ads notice on by config. Without it a false at the end would not show that
    // paying made the difference.
    support::ReceiveRemoteConfig(R"({"BuyPanel": {"ShouldShowNoAds": true}})");
    RunFrames(2);
    for (const char* button : {"Cancel", "Fail"}) {
        Buy(support::Pack("Gems2"), StoreCurrency::Iap);
        PressOnSheet(button);
        // The purchase is settled first, so that the flag is read after the outcome is known.
        FinishProcessing();
        EXPECT_FALSE(App::Ads()->PayingUser()) << button;
    }
    Buy(support::Pack("Gems2"), StoreCurrency::Iap);
    // Still shown after the two abandoned purchases and with the sheet open. Nothing has been
    // delivered yet.
    EXPECT_TRUE(Menu::BuyPanel::ShouldShowNoAds());
    PressOnSheet("Pay");
    FinishProcessing();
    EXPECT_TRUE(App::Ads()->PayingUser());
    // A payer is no longer told that paying removes the adverts.
    EXPECT_FALSE(Menu::BuyPanel::ShouldShowNoAds());
}

}  // namespace
}  // namespace quorrel
