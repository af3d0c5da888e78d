/*
 * Checks which ad shows the game's ads module grants under built-in and served rules, and how it
 * names events and providers in analytics. The fixture starts the app, and tests then feed in a
 * remote config, run frames so that it is taken up, and initialize the providers again. ShowEach
 * turns the answers to a row of shows into words that can be compared.
 */
#include "game/liveops/ads/ads_module.h"

#include <gmock/gmock.h>

#include "game_support/game_test.h"
#include "game_support/services_test.h"

namespace quorrel {
namespace {

using Ovix::Modules::Ads;
namespace Analytics = Ovix::Modules::AdsModule::AdsAnalytics;
using testing::ElementsAre;

// Each test starts with the app running under the built-in rules.
class AdsModuleTest : public support::GameTest {
protected:
    AdsModuleTest() {
        StartApp();
        RunFrames(2);
    }

    /// What each show answered, in order; "none" for one that called nothing.
    static std::vector<std::string> ShowEach(std::initializer_list<Ads::Ad> ads) {
        std::vector<std::string> answers;
        for (const Ads::Ad ad : ads) {
            // The callback writes into this loop variable, so it must answer within the Show call.
            // Use this helper only for shows that do.
            std::string answer = "none";
            Ads::Show(ad, "hub", [&](bool shown) { answer = shown ? "shown" : "refused"; });
            answers.push_back(answer);
        }
        return answers;
    }
};

TEST_F(AdsModuleTest, WithTheBuiltInRulesNoProviderIsUsedAndEveryShowIsRefused) {
    EXPECT_FALSE(Ads::Instance()->CanShowVideo());
    EXPECT_FALSE(Ads::Instance()->CanShowInterstitial());
    EXPECT_FALSE(Ads::HasAvailableVideos());
    EXPECT_THAT(ShowEach({Ads::Ad::Interstitial, Ads::Ad::Video}), ElementsAre("refused", "refused"));
    // A provider is registered all the same; it goes unused because the rules do not list it.
    EXPECT_EQ(Ads::RegisteredProviders().size(), 1);
}

TEST_F(AdsModuleTest, ListedProvidersShowWithinTheIntervalAndTheCapAndNothingShowsWhenTheRulesAreOff) {
    // The cap is lowered to 2 so that a third show is enough to reach it. The minimum interval
    // stays at its default of 2 seconds.
    support::ReceiveRemoteConfig(R"({"OvixAds": {"interstitialsMaxImpressionsPerSession": 2,
        "providers": {"videos": ["always_successful"], "interstitials": ["always_successful"]}}})");
    RunFrames(2);
    Ads::InitializeProviders();
    EXPECT_TRUE(Ads::HasAvailableVideos());
    // The interval counts from the start, too.
    EXPECT_THAT(ShowEach({Ads::Ad::Interstitial}), ElementsAre("refused"));
    // Just over the 2 second interval. The second interstitial in the row comes too soon and is
    // refused, while the video is not held back by it.
    RunSeconds(2.1);
    EXPECT_THAT(ShowEach({Ads::Ad::Interstitial, Ads::Ad::Interstitial, Ads::Ad::Video}),
                ElementsAre("shown", "refused", "shown"));
    RunSeconds(2.1);
    EXPECT_THAT(ShowEach({Ads::Ad::Interstitial}), ElementsAre("shown"));
    // The interval has passed again, so this refusal comes from the cap of 2.
    RunSeconds(2.1);
    EXPECT_THAT(ShowEach({Ads::Ad::Interstitial}), ElementsAre("refused"));
    // A stay in the background ends the module's session, and its count.
    StayAway(3);
    EXPECT_THAT(ShowEach({Ads::Ad::Interstitial}), ElementsAre("shown"));

    support::ReceiveRemoteConfig(R"({"OvixAds": {"enable": false}})");
    RunFrames(2);
    // With the module switched off the callback is not called at all, which differs from the
    // "refused" of a closed interval or cap.
    EXPECT_THAT(ShowEach({Ads::Ad::Interstitial, Ads::Ad::Video}), ElementsAre("none", "none"));
}

TEST_F(AdsModuleTest, TheSurveyLeadsTheVideosOnceWhetherTheRulesAreBuiltInOrServed) {
    struct Case {
        const char* served;
        std::vector<std::string> videos;
    };
    // The built-in case has to come first, since a config once served stays in force for the cases
    // after it.
    for (const Case& rules :
         {Case{nullptr, {"survey"}},
          Case{R"({"OvixAds": {"providers": {"videos": ["always_successful"]}}})", {"survey", "always_successful"}},
          Case{R"({"OvixAds": {"surveyEnable": false, "providers": {"videos": ["xp"]}}})", {"xp"}}}) {
        if (rules.served != nullptr) {
            support::ReceiveRemoteConfig(rules.served);
            RunFrames(2);
        }
        Ads::InitializeProviders();
        // The second call is deliberate: the survey must be put in front once, not once for each
        // initialization.
        Ads::InitializeProviders();
        EXPECT_EQ(Ads::Config().providers.videos, rules.videos) << (rules.served ? rules.served : "built in");
    }
}

TEST_F(AdsModuleTest, EventsAndProvidersHaveTheirShortCodes) {
    EXPECT_EQ(Analytics::EventCode(Analytics::InterstitialEvent::TryShow), "tview");
    EXPECT_EQ(Analytics::EventCode(Analytics::VideoEvent::NotView), "nview");
    // A value outside the enum gets the code "u" and no error.
    EXPECT_EQ(Analytics::EventCode(static_cast<Analytics::VideoEvent>(42)), "u");
    EXPECT_EQ(Analytics::ProviderCode("HousePromo"), "tp");
    EXPECT_EQ(Analytics::ProviderCode("always_successful"), "any");
    EXPECT_THAT(Ads::Config().ToString(), testing::HasSubstr("interstitialsMinIntervalSec: 2\n"));
}

}  // namespace
}  // namespace quorrel
