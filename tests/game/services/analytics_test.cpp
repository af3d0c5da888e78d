/*
 * Checks the general analytics calls through two outputs: the events a recorder caught, compared
 * as text in the order sent, and the user attributes, read back from the stored settings. The
 * fixture starts the app and then installs the recorder. A relaunch needs a new recorder, while
 * stored settings survive it, and the one-time events depend on that. Some calls only change state
 * that later events read, such as the purchase source and the banner number.
 */
#include "game/services/analytics/analytics.h"

#include <gmock/gmock.h>

#include "engine/base/stored_settings.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/application_events.h"
#include "game/services/analytics/descriptors.h"
#include "game/services/analytics/facade.h"
#include "game/services/analytics/promotion_events.h"
#include "game_support/recorded_analytics.h"
#include "game_support/services_test.h"

namespace quorrel::Analytics {
namespace {

using testing::ElementsAre;

class AnalyticsTest : public support::ServicesTest {
protected:
    AnalyticsTest() {
        StartApp();
        sink = support::RecordedAnalytics::Install();
    }

    static engine::Json Attributes() {
        // The attributes are kept as one JSON text under a single setting, so parsing it shows the
        // whole set and a stray attribute would break an equality check.
        return engine::Json::Parse(engine::Settings().GetString("Analytics_UserAttributes"));
    }

    std::shared_ptr<support::RecordedAnalytics> sink;
};

TEST_F(AnalyticsTest, EventsCarryTheirParametersAndEmptyOnesReadNone) {
    // Five calls give six events, because choosing to review sends both the store event and the
    // answer. Empty input is spelled out: empty extra data becomes "none" and a notification
    // without an id gets "None".
    LogError("late", "");
    ReviewAppSelected("stars");
    CancelReviewSelected("later");
    RemoteNotificationReceived(Parameters());
    StayAway(1);
    EXPECT_THAT(sink->Take(), ElementsAre(R"(QuorrelErrorWithExtraData {"ErrorMessage":"late","ExtraData":"none"})",
                                          "PopupRating:OffAppStore",
                                          R"(PopupRating:Yes {"order":3,"rating_exp_id":0,"option":"stars"})",
                                          R"(PopupRating:No {"order":3,"rating_exp_id":0,"option":"later"})",
                                          R"(RemoteNotificationReceived {"Id":"None"})", "Resumed"));
}

TEST_F(AnalyticsTest, ADateThatCoreCannotReadIsCountedAsAnError) {
    VantorUtils::DateTimeParse("soon");
    EXPECT_THAT(sink->Take(), ElementsAre(R"(QuorrelError {"ErrorMessage":"Couldn't parse the date correctly:soon"})"));
}

TEST_F(AnalyticsTest, AOneTimeEventIsSentOnceToAnInstallAndUniqueValue) {
    LogNameRegistrationEvent(true);
    EXPECT_THAT(sink->Take(), ElementsAre(R"(OneTime_RegisteredName {"inputted":true})"));
    // The mark that stops a repeat is a setting named after the event, the unique parameter and
    // its value, here RegisteredName, inputted and True.
    EXPECT_EQ(engine::Settings().GetInt("RegisteredName_inputted_True"), 1);
    Relaunch();
    sink = support::RecordedAnalytics::Install();
    // Sends nothing, since the mark outlived the relaunch.
    LogNameRegistrationEvent(true);
    // The second argument decides uniqueness and the third is what gets sent. The value false has
    // no mark yet, so the event goes out, carrying inputted as 1 and b as 2.
    LogOneTimeEvent("RegisteredName", Parameters{{"inputted", false}}, Parameters{{"inputted", 1}, {"b", 2}});
    EXPECT_THAT(sink->Take(), ElementsAre(R"(OneTime_RegisteredName {"inputted":1,"b":2})"));
}

TEST_F(AnalyticsTest, GroupsBecomeAttributesAndEvents) {
    // A negative group is stored as an empty text and sends no event, whereas group 2 below is
    // stored as "2" and starts a timed event.
    SetABTestGroup("Pricing", -1);
    // A null value must not create the attribute; the equality below would show it.
    UpdateUserAttribute("Ignored", nullptr);
    App::SetABTestGroup(ABTest::Pvp, 2);
    EXPECT_THAT(sink->Take(), ElementsAre("ABTest_Pvp_2 timed"));
    EXPECT_EQ(Attributes(),
              engine::Json(Parameters{{"UserId", App::UserId()}, {"ABTest_Pricing", ""}, {"ABTest_Pvp", "2"}}));
}

TEST_F(AnalyticsTest, AfterASoftRestartTheKeptFacadeFollowsTheNewProfile) {
    // Held across the restart on purpose: the same object has to read the new profile afterwards,
    // not the one it began with.
    const engine::Ref<Facade> facade = Facade::Instance();
    App::User()->SetEnergy(3);
    EXPECT_EQ(facade->PlayerEnergy(), 3);
    App::ResetAllDataAndRestart();
    // The restart is spread over frames and a scene change, so the new profile is read only after
    // both have run.
    RunFrames(5);
    FinishSceneChange();
    EXPECT_EQ(facade->PlayerEnergy(), App::User()->MaxEnergy());
    App::User()->SetEnergy(1);
    EXPECT_EQ(facade->PlayerEnergy(), 1);
    EXPECT_EQ(Attributes()["UserId"].AsString(), App::UserId());
}

TEST_F(AnalyticsTest, SharedDescriptorsKeepTheirForms) {
    // From 10 upwards the bucket is the largest 10, 20, 40 and so on that does not exceed the
    // value: 19 gives 10, 79 gives 40, and 81920, which is 10 doubled 13 times, gives itself.
    // Below 10 the value is its own bucket.
    for (const auto& [value, bucket] : {std::pair{3, 3}, {19, 10}, {20, 20}, {79, 40}, {81920, 81920}}) {
        EXPECT_EQ(GetBucket(value, 10, 2), bucket);
    }
    EXPECT_EQ(GetRepetitionPrefix(-1) + GetRepetitionPrefix(1) + GetRepetitionPrefix(2), "NegM2");
    const auto source = [] {
        engine::Json parameters = Parameters();
        AddSourceToParams(parameters);
        return parameters.Dump();
    };
    EXPECT_EQ(source(), "{}");
    SetPurchaseSource("Arsenal");
    // A tracked offer source takes precedence over the purchase source without erasing it, so
    // clearing the offer brings "Arsenal" back.
    SetTrackedOfferSource(WeaponOfferSource::PvpOffer);
    EXPECT_EQ(source(), R"({"Source":"PvpOffer"})");
    SetTrackedOfferSource({});
    EXPECT_EQ(source(), R"({"Source":"Arsenal"})");
}

TEST_F(AnalyticsTest, BannersAreCountedAndThePiggyBankReportsItsStage) {
    PromoBannerShowed("Sale");
    PromoBannerShowed("News");
    // A cancel repeats the number of the last banner shown, 2, and does not advance it. The
    // product passed in the parameters replaces the banner's own name.
    PromoBannerCancel("News", Parameters{{"product", "Mine"}});
    // 0.49 reports nothing, 0.75 counts as having reached its stage, and 0.9 reports only the
    // higher stage. As a float 0.9 lies slightly below the double 0.9, so a comparison made in
    // double would miss it.
    for (const float fill : {0.49f, 0.75f, 0.9f}) {
        PiggyBank::LogPiggyBankDeposit(fill, 1);
    }
    EXPECT_THAT(sink->Take(), ElementsAre(R"(PopupPromo_Show {"product":"Sale","seq":1})",
                                          R"(PopupPromo_Show {"product":"News","seq":2})",
                                          R"(PopupPromo_Cancel {"product":"Mine","seq":2})",
                                          R"(PiggyBank75Full {"FillRatio":0.75,"TimesBroken":1})",
                                          R"(PiggyBank90Full {"FillRatio":0.9,"TimesBroken":1})"));
}

}  // namespace
}  // namespace quorrel::Analytics
