/*
 * Drives the regatta event by remote configuration, a movable clock and won levels, then checks
 * its dates, visibility, prizes, reminders and saved progress. The fixture starts the app inside
 * the event's first week with ten story missions won. From there a test sends a configuration or
 * moves the clock, lets a few frames run so that the interactor catches up, and reads the result.
 * Steps within a test build on one another, since they share the one interactor and event.
 */
#include "engine/assets/assets.h"
#include "engine/base/date_time.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/liveops/notifications/notifications.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/tournament/tournament_manager.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Ref;

// LevelToShow is 10, exactly the number of story missions SetUp wins, so the event just shows. The
// tests that hide it send the same document with 11.
constexpr const char* Running =
    R"({"TimeLimitedEvent": {"Enabled": true, "LevelToShow": 10, "Events": [{"Type": "Regatta"}]}})";

DateTime Utc(int year, int month, int day, int hour = 0) {
    return {year, month, day, hour, 0, 0, DateTimeKind::Utc};
}

/// The game's own regatta, authored to end on 15 August after two weeks, on 3 August 2026.
class TimeLimitedEvents : public support::GameTest {
protected:
    // The clock is set before StartApp, so the app already starts on 3 August, within the first
    // week, which runs from 1 to 8 August.
    void SetUp() override {
        GameTest::SetUp();
        clock.SetUtcNow(Utc(2026, 8, 3, 10));
        StartApp();
        events = App::TimeLimitedEventInteractor();
        regatta = events->GetEvent("Regatta");
        firstWeek = &regatta->Subevents()[0];
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 10);
    }

    // The frames after the delivery let the app take the document up before a test reads the
    // interactor.
    void Receive(const std::string& document) {
        support::ReceiveRemoteConfig(document);
        RunFrames(2);
    }

    // Each win needs its own Start. Wins add up over several calls, so 29 and then 1 make 30, and
    // the level can still be won after its week has ended.
    void WinFirstWeek(int wins) {
        for (int win = 0; win < wins; ++win) {
            firstWeek->LevelData()->Start();
            firstWeek->LevelData()->Win();
        }
    }

    Ref<TimeLimitedEventInteractor> events;
    Ref<TimeLimitedEventData> regatta;
    // Points into the event's own list of weeks, so it is of use only while that list stays in
    // place. The restart test looks its weeks up afresh after Relaunch instead.
    TimeLimitedSubEventData* firstWeek = nullptr;
};

// Counting back from midnight on 15 August, the second week ends then, the first seven days
// earlier on 8 August, and the event starts another seven days earlier on 1 August. The clock's 3
// August therefore falls in the first week.
TEST_F(TimeLimitedEvents, TheWeeksEndAtLocalMidnightsCountedBackFromTheEndDay) {
    EXPECT_EQ(regatta->Subevents()[0].ExpiresAt(), Utc(2026, 8, 8));
    EXPECT_EQ(regatta->Subevents()[1].ExpiresAt(), Utc(2026, 8, 15));
    EXPECT_EQ(regatta->StartDate(), Utc(2026, 8, 1));
    EXPECT_EQ(regatta->CurrentSubEvent(), firstWeek);
    EXPECT_EQ(regatta->GetLevelList()[1]->LevelType(), LevelData::Type::TimeEvent);
    EXPECT_EQ(regatta->GetLevelList()[1]->TimeLimitedEvent(), regatta);
}

// The weapon's ForceAvailable goes along with Enabled: it is set when ten won missions meet a
// LevelToShow of 10 and withdrawn when the next document asks for 11.
TEST_F(TimeLimitedEvents, OnlyTheConfigurationAndEnoughStoryShowTheEvent) {
    EXPECT_FALSE(events->Enabled()) << "the section is absent";
    EXPECT_FALSE(events->CurrentEvent());

    Receive(Running);
    EXPECT_EQ(events->CurrentEvent(), regatta);
    EXPECT_TRUE(events->Enabled());
    EXPECT_TRUE(events->Weapon()->ForceAvailable());

    Receive(R"({"TimeLimitedEvent": {"Enabled": true, "LevelToShow": 11, "Events": [{"Type": "Regatta"}]}})");
    EXPECT_FALSE(events->Enabled()) << "the story's top is at position 10";
    EXPECT_FALSE(events->Weapon()->ForceAvailable());
}

TEST_F(TimeLimitedEvents, ASectionThatDoesNotFitIsNoEvent) {
    // The order of the rows matters, because all of them go to the same interactor. The last row
    // expects the regatta only because the row before it made it current; placed first, it would
    // find no event.
    const struct {
        const char* section;
        bool current;
    } steps[] = {
        {R"({"Enabled": true, "Events": "Regatta"})", false},
        {R"({"Enabled": true, "Events": [{"Type": 7}]})", false},
        {R"({"Enabled": true, "Events": [{"Type": "Regatta", "SubEvents": [{}, {}, {"ExpiresAt": "2026-09-01"}]}]})",
         true},
        // An event once current stays so while no other runs.
        {R"({"Enabled": true, "Events": [{"Type": "Unknown"}]})", true},
    };
    for (const auto& [section, current] : steps) {
        // Format reads doubled braces as literal ones, so only {0} is replaced, here by the row's
        // whole section.
        Receive(engine::Format(R"({{"TimeLimitedEvent": {0}}})", section));
        EXPECT_EQ(events->CurrentEvent() == regatta, current) << section;
    }
    // The third override has no week to apply to, as the event has two, so the second week must
    // keep its authored end and not take 1 September.
    EXPECT_EQ(regatta->Subevents()[1].ExpiresAt(), Utc(2026, 8, 15))
        << "an override beyond the authored weeks is passed over";
}

// A ban leaves the event current but not enabled, so CurrentEvent alone does not tell whether the
// player sees it.
TEST_F(TimeLimitedEvents, ABanIsFoundHoweverTheConfigurationWritesTheEventsName) {
    for (const char* type : {"Regatta", "REGATTA", "regatta"}) {
        Receive(engine::Format(
            R"({{"TimeLimitedEvent": {{"Enabled": true, "Events": [{{"Type": "{0}", "BannedCountries": ["US"]}}]}}}})",
            type));
        EXPECT_EQ(events->CurrentEvent(), regatta) << type;
        EXPECT_TRUE(events->IsCountryBanned()) << type;
        EXPECT_FALSE(events->Enabled()) << type;
    }
}

TEST_F(TimeLimitedEvents, AnExpiryFromTheConfigurationIsTheInstantItNames) {
    // Eight hours ahead of UTC, as in this edition's country.
    engine::TimeZone::SetLocal(engine::TimeZone::Fixed(engine::TimeSpan::FromHours(8)));
    // A text without an offset is read as UTC, not as local time. With the local zone eight hours
    // ahead, a local reading of "2026-08-10T00:00:00" would give 16:00 UTC on 9 August and fail.
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"2026-08-10T00:00:00Z", Utc(2026, 8, 10)},
        {"2026-08-10T08:00:00+08:00", Utc(2026, 8, 10)},
        {"2026-08-10T00:00:00", Utc(2026, 8, 10)},
        {"2026-08-10", Utc(2026, 8, 10)},
    };
    for (const auto& [text, expected] : cases) {
        const DateTime parsed = TimeLimitedSubEventData::ParseExpiry(text);
        // Ticks and kind are compared apart, so a value with the right digits but the wrong kind
        // fails too.
        EXPECT_EQ(parsed.Ticks(), expected.Ticks()) << text;
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc) << text;
    }
    // Takes the eight-hour zone away again before the rest of the test. The checks above are
    // EXPECTs, which do not leave the test, so a failed one does not skip this line.
    engine::TimeZone::SetLocal({});

    Receive(
        R"({"TimeLimitedEvent": {"Enabled": true, "Events": [{"Type": "Regatta", "SubEvents": [{"ExpiresAt": "next week"}]}]}})");
    EXPECT_TRUE(firstWeek->IsExpired()) << "a text that is no date ends its week";
    EXPECT_EQ(regatta->CurrentSubEvent(), &regatta->Subevents()[1]);
}

// The thirtieth win is the one that pays: after 29 the amount is still 0, and one more makes it 1
// and selects the rifle.
TEST_F(TimeLimitedEvents, TheWinThatCompletesAWeekPaysItsRifleOnceEvenIfTheWeekEndsFirst) {
    Receive(Running);
    const Ref<WeaponData> prize = firstWeek->PrizeWeapon();
    WinFirstWeek(29);
    EXPECT_EQ(prize->Amount(), 0);
    EXPECT_FALSE(events->HasFirstTimeFinished());

    WinFirstWeek(1);
    EXPECT_EQ(prize->Amount(), 1);
    EXPECT_EQ(App::User()->SelectedWeapon(), prize);

    // The week is over before the player looks at the event again: the window still congratulates, once.
    clock.SetUtcNow(Utc(2026, 8, 9));
    RunFrames(2);
    EXPECT_NE(events->CurrentSubEvent(), firstWeek);
    // Keep these three lines in order: the flag is up on the first look, and once it has been read
    // and the prize fetched it is down.
    EXPECT_TRUE(events->HasFirstTimeFinished());
    EXPECT_EQ(events->FinishedPrize(), prize);
    EXPECT_FALSE(events->HasFirstTimeFinished());

    // A thirty-first win, made after the week has ended, must not pay a second time.
    WinFirstWeek(1);
    EXPECT_EQ(prize->Amount(), 1) << "paid once";
}

TEST_F(TimeLimitedEvents, APrizeLeavesTheStoreWhenTheEventMerelyRunsOut) {
    Receive(Running);
    const Ref<WeaponData> lastPrize = regatta->Subevents()[1].PrizeWeapon();
    // By 10 August the second week is the current one, and its prize is available while the event
    // runs.
    clock.SetUtcNow(Utc(2026, 8, 10));
    RunFrames(2);
    EXPECT_TRUE(lastPrize->ForceAvailable());

    clock.SetUtcNow(Utc(2026, 8, 16));
    RunFrames(2);
    // An event that has run out stays current, so IsExpired and not CurrentEvent tells that it is
    // over. The prize must be withdrawn all the same.
    EXPECT_EQ(events->CurrentEvent(), regatta) << "no other event runs";
    EXPECT_TRUE(events->IsExpired());
    EXPECT_FALSE(lastPrize->ForceAvailable());
}

TEST_F(TimeLimitedEvents, TheReminderComesADayAndThreeHoursBeforeTheEndWhileThatIsAhead) {
    using Module = Ovix::Modules::Notifications;
    // Asks for the schedule anew on each call, so the result follows the present clock, language
    // and configuration. The schedule can hold other notifications, hence the filter by
    // analyticsId.
    const auto reminders = [] {
        std::vector<Module::GameNotification> found;
        for (const Module::GameNotification& notification : App::Notifications()->ScheduleNotifications()) {
            if (notification.analyticsId == "TimeLimitedEventOneDayLeftNotification") {
                found.push_back(notification);
            }
        }
        return found;
    };
    // Compared by pointer and position, so adding a scheduler or changing their order fails the
    // check.
    const std::vector<INotificationScheduler*> schedulers{events.Pointer(), App::CloudSaveReminderScheduler().Pointer(),
                                                          App::TournamentManager().Pointer(),
                                                          App::PvpManager().Pointer()};
    EXPECT_EQ(App::NotificationSchedulers(), schedulers) << "the events are asked first";
    EXPECT_TRUE(events->Notifications().empty()) << "the section is absent";

    Receive(Running);
    const struct {
        const char* language;
        const char* message;
    } languages[] = {
        {"English", "Harbour Regatta ends tomorrow: come and win its prize!"},
        {"ChineseSoft", "港口帆船赛明天就结束了，快来赢取奖品！"},
    };
    const std::string spoken = widgets::Localization::Language();
    for (const auto& [language, message] : languages) {
        widgets::Localization::SetLanguage(language);
        const std::vector<Module::GameNotification> found = reminders();
        ASSERT_EQ(found.size(), 1u) << language;
        EXPECT_EQ(found[0].message, message);
        EXPECT_FALSE(found[0].title.has_value() && !found[0].title->empty());
        // Midnight on 15 August less 27 hours is 21:00 on 13 August.
        EXPECT_EQ(found[0].fireUTCDate, Utc(2026, 8, 13, 21)) << "27 hours before the second week ends";
        // From 10:00 on 3 August that is 10 days and 11 hours, or 251 hours of 3,600 seconds each.
        EXPECT_EQ((found[0].fireUTCDate - Utc(2026, 8, 3, 10)).TotalSeconds(), 903'600);
    }
    widgets::Localization::SetLanguage(spoken);

    // The first week is nearly over, but the event runs a week more.
    clock.SetUtcNow(Utc(2026, 8, 7, 12));
    RunFrames(2);
    EXPECT_EQ(reminders().size(), 1u);

    // Less than 27 hours are left of the last week: too late to remind.
    clock.SetUtcNow(Utc(2026, 8, 14, 10));
    RunFrames(2);
    // The interactor still lists the reminder although its time passed 13 hours ago; it is the
    // schedule that leaves it out.
    ASSERT_EQ(events->Notifications().size(), 1u);
    EXPECT_EQ(events->Notifications()[0].FireTime, Utc(2026, 8, 13, 21));
    EXPECT_TRUE(reminders().empty());

    Receive(R"({"TimeLimitedEvent": {"Enabled": true, "LevelToShow": 11, "Events": [{"Type": "Regatta"}]}})");
    // Back on 3 August the reminder would lie ahead again, so an empty list can only come from
    // LevelToShow being out of reach.
    clock.SetUtcNow(Utc(2026, 8, 3, 10));
    RunFrames(2);
    EXPECT_TRUE(events->Notifications().empty()) << "hidden from a player short of the story's tenth mission";
}

// Three wins unlock the fourth mission, hence 3 and 4 after the restart. The event is looked up in
// lower case this time, which GetEvent accepts as well.
TEST_F(TimeLimitedEvents, TheWeeksWinsAndTheVisitSurviveARestart) {
    Receive(Running);
    WinFirstWeek(3);
    events->OnUIEntered();
    EXPECT_EQ(App::SelectedLevel(), firstWeek->LevelData());
    App::SaveGame();

    Relaunch();
    const Ref<TimeLimitedEventData> reloaded = App::TimeLimitedEventInteractor()->GetEvent("regatta");
    EXPECT_EQ(reloaded->Subevents()[0].LevelData()->NumberOfWins(), 3);
    EXPECT_EQ(reloaded->Subevents()[0].LastUnlockedMission(), 4);
    EXPECT_TRUE(reloaded->HasEverEntered());
}

}  // namespace
}  // namespace quorrel
