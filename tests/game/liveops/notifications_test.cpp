/*
 * Checks notifications at two points: the lists the game's schedulers build, and what reaches the
 * Java side once the module has filtered and numbered them. The fixture answers the push and clear
 * calls and records them in state shared with its handlers; a clear empties the record, so it
 * holds what was pushed since. Tests that call the module directly empty the record first, to
 * leave out pushes from earlier frames. Others load a save, change the time zone or move the
 * clock, so that a due time is known in advance.
 */
#include "game/liveops/notifications/notifications.h"

#include <memory>

#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "game/core/app.h"
#include "game/liveops/notifications/notifications_module.h"
#include "game/liveops/notifications/turn_on_notifications_offer.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/app_date_time.h"
#include "game_support/game_test.h"
#include "game_support/services_test.h"
#include "support/temporary_folder.h"

namespace quorrel {
namespace {

using engine::DateTime;
using engine::JavaArguments;
using engine::JavaValue;
using engine::TimeSpan;
using Module = Ovix::Modules::Notifications;
using testing::ElementsAre;
using testing::IsEmpty;

/// What reached the phone's Java side.
struct Pushed {
    std::string analyticsId;
    int64_t id;
    // Whole seconds from the moment of the push, so a message for the next day carries about
    // 86400.
    int64_t delay;
    std::string title;
    std::string message;
};

/// The game started, with the Java side of the notifications listening.
class NotificationsTest : public support::GameTest {
protected:
    // The Java class is defined after the app has started and run two frames, so the record leaves
    // out calls made before that.
    NotificationsTest() {
        StartApp();
        RunFrames(2);
        // The game quits after the fixture's members are gone, and clears its notifications then too.
        engine::Java::DefineClass(Module::JavaClassName)
            .Answer("pushNotification",
                    [phone = phone](const JavaArguments& arguments) {
                        // The Java method takes its arguments by position: analytics id, number,
                        // delay, title, message. A change of order in the module shows up here as
                        // wrong fields or a wrong type.
                        phone->pushed.push_back({arguments.at(0).AsText(), arguments.at(1).AsInteger(),
                                                 arguments.at(2).AsInteger(), arguments.at(3).AsText(),
                                                 arguments.at(4).AsText()});
                        return JavaValue();
                    })
            .Answer("clearAllNotification", [phone = phone](const JavaArguments&) {
                ++phone->clears;
                // Mirrors the phone, where a clear removes what was waiting. Without it the record
                // would add up several rounds, and the count of eight below would not hold.
                phone->pushed.clear();
                return JavaValue();
            });
    }

    static Module& TheModule() { return *Module::Instance(); }

    // Kept apart from the fixture so that the handlers can own it together with the fixture and
    // still write to it after the fixture is destroyed.
    struct Phone {
        std::vector<Pushed> pushed;
        int clears = 0;
    };

    std::shared_ptr<Phone> phone = std::make_shared<Phone>();
    // Both references bind to the object behind the pointer, so phone has to be declared before
    // them and must not be pointed at another object later.
    std::vector<Pushed>& pushed = phone->pushed;
    int& clears = phone->clears;
};

TEST_F(NotificationsTest, EachRoundClearsAndNumbersFromZeroAndTheRetentionMessagesFillTheNextEightDays) {
    StayAway(60);
    RunFrames(1);
    // A lower bound, because the test cares that rounds begin with a clear and not how many rounds
    // the stay brings.
    EXPECT_GE(clears, 2);
    ASSERT_EQ(pushed.size(), 8u) << "back in front, only the retention messages";
    for (size_t i = 0; i < pushed.size(); ++i) {
        // Numbers start again from zero in each round, while the analytics ids count from one: the
        // first message is number 0 and "retention1".
        EXPECT_EQ(pushed[i].id, static_cast<int64_t>(i));
        EXPECT_EQ(pushed[i].analyticsId, "retention" + std::to_string(i + 1));
        // The message at index 0 is due in 86400 seconds and the one at index 7 in 691200. One
        // second of slack covers the clock moving on and the delay being cut to whole seconds.
        EXPECT_NEAR(pushed[i].delay, 86400 * static_cast<int64_t>(i + 1), 1);
        EXPECT_FALSE(pushed[i].message.empty());
        EXPECT_FALSE(pushed[i].title.empty()) << "an empty title key stands for the game's name";
    }
}

TEST_F(NotificationsTest, TheModuleDropsThePastTruncatesTheDelayAndRegistersASchedulerOnce) {
    // Taken once, so that the three due times below keep their distance from each other and from
    // the moment of scheduling.
    const DateTime now = Ovix::AppDateTime::UtcNow();
    // The game asks its schedulers again when it quits, after this test's locals are gone.
    const auto asked = std::make_shared<int>(0);
    // Captures by value: the shared counter stays alive for as long as the scheduler is
    // registered, where a reference to a local would dangle.
    const auto scheduler = [asked, now] {
        ++*asked;
        return std::vector<Module::GameNotification>{
            {"past", std::nullopt, "Past", now - TimeSpan::FromSeconds(5)},
            {"now", std::nullopt, "Now", now},
            {"soon", "Soon", "Soon", now + TimeSpan::FromMilliseconds(90'900)},
        };
    };
    Module::RegisterLocalScheduler("test", scheduler);
    // The same name again. Had the module kept both entries, the counter would read 2 after one
    // round.
    Module::RegisterLocalScheduler("test", scheduler);
    // Drops what the fixture's frames may have pushed, so that the searches below see one round.
    pushed.clear();
    TheModule().ScheduleNotifications();
    EXPECT_EQ(*asked, 1);
    const auto soon = std::ranges::find(pushed, "Soon", &Pushed::analyticsId);
    ASSERT_NE(soon, pushed.end());
    // The delay was 90.9 seconds, and 90 shows that the fraction is cut off; rounding would give
    // 91.
    EXPECT_EQ(soon->delay, 90);
    EXPECT_EQ(soon->title, "Soon");
    EXPECT_EQ(std::ranges::count(pushed, "Past", &Pushed::analyticsId), 0);
    // A due time equal to the present is dropped like a past one, so a notification has to lie
    // ahead to be pushed.
    EXPECT_EQ(std::ranges::count(pushed, "Now", &Pushed::analyticsId), 0);
}

TEST_F(NotificationsTest, ARetentionSourceWithNothingSuppressesTheConfigurationsTemplates) {
    // A registered source takes the place of the configuration's templates even when it answers
    // with nullopt. The module must not read that answer as a reason to fall back on them.
    Module::RegisterCustomRetentationMessages([] { return std::nullopt; });
    pushed.clear();
    TheModule().ScheduleRetationNotifications();
    EXPECT_THAT(pushed, IsEmpty());
}

TEST_F(NotificationsTest, TheRemoteSectionTurnsLocalNotificationsOffAndPastDaysAreLeftOut) {
    struct Case {
        const char* section;
        std::vector<std::string> ids;
    };
    // The cases run one after another in the same game, each with a new section. Either switch
    // alone silences the retention messages. With days -1 and 2, the first lies in the past and
    // drops out, which leaves "retention2".
    for (const Case& c : {Case{R"({"localEnable": false})", {}}, Case{R"({"retentionEnable": false})", {}},
                          Case{R"({"retentionDays": [-1, 2]})", {"retention2"}}}) {
        support::ReceiveRemoteConfig(std::string(R"({"OvixNotifications": )") + c.section + "}");
        RunFrames(2);
        // Receiving a configuration and running frames may push by itself; emptying the record
        // here leaves the explicit call below as the source of the ids.
        pushed.clear();
        TheModule().ScheduleRetationNotifications();
        std::vector<std::string> ids;
        for (const Pushed& notification : pushed) {
            ids.push_back(notification.analyticsId);
        }
        EXPECT_EQ(ids, c.ids) << c.section;
    }
}

TEST_F(NotificationsTest, TheGamesListHoldsTheDailyBonusAndTheEnergyOnlyWhileItIsNotFull) {
    User::Profile& profile = *App::User();
    // This asks the game's own list directly, before the module filters or numbers anything, so
    // the Java record plays no part here.
    std::vector<Module::GameNotification> list = App::Notifications()->ScheduleNotifications();
    EXPECT_EQ(std::ranges::count(list, "DailyBonusNotification", &Module::GameNotification::analyticsId), 1);
    EXPECT_EQ(list.size(), 1u) << "full energy, nothing on order, no gifts or boosts in this edition";

    // Two points below the maximum is enough for the recharge notification to join the list; at
    // the maximum there is no recharge to announce.
    profile.SetEnergy(profile.MaxEnergy() - 2);
    list = App::Notifications()->ScheduleNotifications();
    ASSERT_EQ(list.size(), 2u);
    // The recharge entry comes before the daily bonus and is due at the moment the profile expects
    // full energy.
    EXPECT_EQ(list[0].fireUTCDate, profile.FullRechargeEnergyTime());
    // Compared by its beginning, since the id carries more text after this prefix.
    EXPECT_THAT(list[0].analyticsId, testing::StartsWith("EnergyRechargedMessage"));
    EXPECT_TRUE(list[0].title.has_value());

    // Each switch removes its own entry: energy is still two points short here, so without the
    // first switch the recharge entry would remain.
    App::RunOptions().notifyEnergyRecharged = false;
    App::RunOptions().notifyDailyBonus = false;
    EXPECT_THAT(App::Notifications()->ScheduleNotifications(), IsEmpty());
    // The options belong to the app and not to this test, so they go back to their defaults.
    App::RunOptions() = {};
}

TEST_F(NotificationsTest, ASchedulersNotificationDueSoonIsKeptFarEastOfUtc) {
    // The reminder falls due five days after the first special operation: here two hours from now.
    const DateTime completed = Ovix::AppDateTime::UtcNow() - TimeSpan::FromDays(5) + TimeSpan::FromHours(2);
    SaveObject saved;
    // The save holds the time as round-trip text marked as UTC, so reading it back does not depend
    // on the local zone set below.
    saved.Set(CloudSaveReminderScheduler::SaveTag::FirstSpecOpsCompletedTime,
              engine::ToText(completed.WithKind(engine::DateTimeKind::Utc), "O"));
    App::CloudSaveReminderScheduler()->Load(saved, SaveDocument());
    // Local time now runs eight hours ahead of UTC. If it is 10:00 UTC, the reminder is due at
    // 12:00 UTC while the local clock reads 18:00. Comparing the due time with local time would
    // wrongly treat it as past.
    engine::TimeZone::SetLocal(engine::TimeZone::Fixed(TimeSpan::FromHours(8)));

    const std::vector<Module::GameNotification> list = App::Notifications()->ScheduleNotifications();
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // otherwise keep the changed zone.
    engine::TimeZone::SetLocal({});
    const auto reminder = std::ranges::find(list, "CloudSaveReminder", &Module::GameNotification::analyticsId);
    ASSERT_NE(reminder, list.end());
    // Accepts a missing title as well as an empty one.
    EXPECT_FALSE(reminder->title.has_value() && !reminder->title->empty());
    // The tolerance is in days: a millionth of a day is a little under a tenth of a second.
    EXPECT_NEAR((reminder->fireUTCDate - completed).TotalDays(), 5, 1e-6);
}

TEST_F(NotificationsTest, TheOfferToTurnNotificationsOnOnlyPassesControlOnAndKeepsItsFlag) {
    bool completed = false;
    // The completion call has to run before PresentConfirmationView returns, as the next line
    // checks it without running a frame.
    App::TurnOnNotificationsOfferInteractor()->PresentConfirmationView(BuyResult::Succeeded, nullptr,
                                                                       [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_FALSE(App::Notifications()->HasRejectedNotifications());

    SaveObject saved;
    saved.Set(TurnOnNotificationsOfferInteractor::SaveTag::PopupPresented, true);
    App::TurnOnNotificationsOfferInteractor()->Load(saved, SaveDocument());
    EXPECT_TRUE(App::TurnOnNotificationsOfferInteractor()->PopupPresented());
    // A value of the wrong shape is ignored and leaves the flag as the earlier load set it, so a
    // damaged save does not reset it.
    App::TurnOnNotificationsOfferInteractor()->Load(SaveValue("broken"), SaveDocument());
    EXPECT_TRUE(App::TurnOnNotificationsOfferInteractor()->PopupPresented());
}

TEST_F(NotificationsTest, TheDailySeriesTakesIdsInThreesFromTheDayOfItsCycleAndWraps) {
    // Builds the JSON list "0" to "29", where each id equals its index. The ids found later
    // therefore tell directly which slots were taken.
    std::string ids;
    for (int i = 0; i < 30; ++i) {
        ids += (i ? ", \"" : "\"") + std::to_string(i) + "\"";
    }
    LoadScene(R"([{"name": "Series", "components": {"AggressiveNotificationsScheduler": {"daysToSchedule": 7,
        "aggressiveNotifications": [)" +
              ids + "]}}}]");
    DateTime day = Ovix::AppDateTime::UtcNow().Date();
    // Thirty ids at three a day make a cycle of ten days. Day 4 of the cycle is chosen so that a
    // week of scheduling runs over its end.
    while ((day - AggressiveNotificationsScheduler::Day1).Days() % 10 != 4) {
        day = day + TimeSpan::FromDays(1);
    }
    // One in the morning is before the first notification at ten, so the whole of this day still
    // lies ahead.
    clock.SetUtcNow(day + TimeSpan::FromHours(1));
    RunFrames(1);
    const auto& series = *engine::Scenes::Find("Series")->Get<AggressiveNotificationsScheduler>();
    const std::vector<SimpleNotification> list = series.Notifications();
    // Seven days with three notifications each.
    ASSERT_EQ(list.size(), 21u);
    std::vector<std::string> got;
    for (const SimpleNotification& notification : list) {
        got.push_back(notification.AnalyticsId);
    }
    // Day 4 of the cycle starts at id 4 * 3 = 12.
    EXPECT_THAT(std::vector(got.begin(), got.begin() + 3), ElementsAre("12", "13", "14"));
    // Entries 15 to 20 are the sixth and seventh days. The sixth is cycle day 9 with ids 27 to 29,
    // and the seventh would be day 10, which wraps to day 0 and ids 0 to 2.
    EXPECT_THAT(std::vector(got.begin() + 15, got.begin() + 21), ElementsAre("27", "28", "29", "0", "1", "2"));
    // The three of a day run from ten in the morning to six in the evening, and entry 3 starts
    // again at ten on the next day.
    EXPECT_EQ(list[0].FireTime, day + TimeSpan::FromHours(10));
    EXPECT_EQ(list[2].FireTime, day + TimeSpan::FromHours(18));
    EXPECT_EQ(list[3].FireTime, day + TimeSpan::FromDays(1) + TimeSpan::FromHours(10));
}

}  // namespace
}  // namespace quorrel
