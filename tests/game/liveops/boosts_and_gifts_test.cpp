/*
 * Plays reward boosts, comeback gifts and the map's boost banner through against a started app
 * whose clock the tests move by hand. The fixtures set their switches on the shared Edition before
 * they start the app or the game. A test then moves the clock, runs a frame or more so that the
 * app notices the new time, and reads the outcome from the interactors, the profile or the scene.
 * Headshots fill a bar, a full bar starts a timed boost, and the daily window can lengthen it.
 * Gifts take two steps: a promise written into the profile, then the payment once a wait has run
 * out.
 */
#include <functional>

#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/scene/scenes.h"
#include "game/campaign/map/missions.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/liveops/daily/comeback_gifts.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/liveops/notifications/notifications.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/windows/control.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/recorded_analytics.h"
#include "game_support/weapons.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::DateTime;
using engine::TimeSpan;

/// Both kinds of reward boost switched on, for a player past the first city's tenth story mission.
class RewardBoostTest : public support::GameTest {
protected:
    // Ten wins leave index 10 as the next story level, so the first-time wins in these tests start
    // from that index.
    RewardBoostTest() {
        Edition::Current().enabledHeadshotRewardBoost = true;
        Edition::Current().enabledDailyRewardBoost = true;
        StartApp();
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 10);
        RunFrames(2);
    }

    // The local zone is static state, so a zone set by one test would otherwise reach the next,
    // and the daily window test counts on local time being equal to UTC.
    ~RewardBoostTest() override { engine::TimeZone::SetLocal({}); }

    static HeadshotRewardBoost& Headshot() { return *App::HeadshotRewardBoost(); }
    static RewardBoostInteractor& Boost() { return *App::RewardBoostInteractor(); }

    /// Moves the clock to that UTC time of today or tomorrow.
    void At(int hour, int minute) {
        const DateTime now = App::DateTime().UtcNow();
        // The clock is moved forward here, never back. From 20:00, At(22, 1) skips 2 h 1 min; from
        // 18:30, At(16, 0) gives -2.5 h, which becomes 21.5 h and lands on the following day.
        TimeSpan ahead = TimeSpan::FromHours(hour) + TimeSpan::FromMinutes(minute) - now.TimeOfDay();
        if (ahead < TimeSpan::Zero()) {
            ahead += TimeSpan::FromDays(1);
        }
        clock.Skip(ahead.TotalSeconds());
        RunFrames(1);
    }

    /// Wins a story mission for the first time with that many headshots.
    static void WinWithHeadshots(int index, int headshots) {
        // The index counts from zero, so 10 is the eleventh story level. The headshots are set
        // between Start and Win, because it is the win that carries them to the bar.
        LevelData& level = *App::User()->Regions()[0]->NormalLevels()[index];
        level.Start();
        level.SetRecentHeadshots(headshots);
        level.Win();
    }
};

TEST_F(RewardBoostTest, AFullHeadshotBarStartsABoostAndWaitsForTheNextLocalMidnight) {
    // At UTC+2 the local midnight falls at 22:00 UTC. Starting from 20:00 UTC leaves two hours to
    // it and four to the UTC midnight, so the wait checked below tells the two apart.
    engine::TimeZone::SetLocal(engine::TimeZone::Fixed(TimeSpan::FromHours(2)));
    At(20, 0);  // 22:00 local
    ASSERT_TRUE(Headshot().IsEnabled());
    const auto analytics = support::RecordedAnalytics::Install();
    Headshot().SetCurrentHeadshots(7);
    // Seven headshots are short of the goal of ten, so nothing has started yet.
    EXPECT_FALSE(Boost().IsActive());
    WinWithHeadshots(10, 5);
    RunFrames(1);
    EXPECT_THAT(analytics->Take(),
                testing::Contains(testing::StartsWith(R"(RewardBonusStart {"TopLevelsDesc":"0_N01)")));
    EXPECT_EQ(Headshot().CurrentHeadshots(), 0) << "7 + 5, clamped to the goal of 10, fills the bar";
    EXPECT_TRUE(Boost().IsActive());
    // The boost starts at 22:00 local, well after the daily window has closed, so its end is its
    // own start plus its own duration with nothing added.
    EXPECT_EQ(Boost().EndTime(), Headshot().StartedAt() + Headshot().Duration());
    EXPECT_GT(Boost().CurrentBonusMultiplier(), 1);
    // The tolerance of 0.01 hours is 36 seconds, which leaves room for the frames run since the
    // clock was set.
    EXPECT_NEAR((Headshot().NextAvailableHeadshotBar() - Headshot().StartedAt()).TotalHours(), 2, 0.01);

    // The bar takes nothing more until then; a tournament level never adds to it.
    WinWithHeadshots(11, 4);
    EXPECT_EQ(Headshot().CurrentHeadshots(), 0);
    // 22:01 UTC is 00:01 local, one minute past the gate, and by then the boost has run out too.
    At(22, 1);
    EXPECT_TRUE(Headshot().IsHeadshotBarAvailable());
    EXPECT_FALSE(Boost().IsActive());
    WinWithHeadshots(12, 3);
    EXPECT_EQ(Headshot().CurrentHeadshots(), 3);
}

TEST_F(RewardBoostTest, AHeadshotBoostEndingInsideTheDailyWindowRunsOnForTheWholeWindow) {
    // The window opens at 18:00 local for 60 minutes; local time is UTC here.
    At(17, 45);
    // Setting the count straight to the goal starts the boost without a win. Alone it would end at
    // 18:15, which lies inside the window from 18:00 to 19:00.
    Headshot().SetCurrentHeadshots(10);
    At(18, 30);
    // The end is 19:15 and not the window's own 19:00, since the window's full 60 minutes are
    // added to the 30 of the headshot boost.
    EXPECT_EQ(Boost().EndTime(), Headshot().StartedAt() + TimeSpan::FromMinutes(90)) << "17:45 + 30 + 60";

    const DateTime windowStart = App::DailyRewardBoostInterval()->TodayStartTime();
    // Today's window is already open at 18:30, so the next bonus time is tomorrow's opening.
    EXPECT_EQ(App::DailyRewardBoostInterval()->NextBonusTime(), windowStart + TimeSpan::FromDays(1));
    // 16:00 lies behind 18:30, so this goes on to the next day. That also passes the local
    // midnight, after which the bar can be filled again.
    At(16, 0);
    Headshot().SetCurrentHeadshots(10);
    RunFrames(1);  // every comparison is strict, so a boost runs from just after its start
    EXPECT_EQ(Boost().EndTime(), Headshot().StartedAt() + Headshot().Duration()) << "16:00 to 16:30 alone";
    // The boost of 16:00 ended at 16:30, so at 18:20 the daily window counts alone and the end is
    // 19:00.
    At(18, 20);
    EXPECT_EQ(Boost().EndTime(), App::DailyRewardBoostInterval()->TodayStartTime() + TimeSpan::FromHours(1));

    const std::vector<Notifications::GameNotification> list = App::Notifications()->ScheduleNotifications();
    EXPECT_EQ(std::ranges::count(list, "DailyBoostNotification", &Notifications::GameNotification::analyticsId), 0)
        << "no reminder while a boost runs";
}

TEST_F(RewardBoostTest, WithTheSwitchesOffNothingCountsAndNoBoostRuns) {
    // The app is already running here, so the test also holds the code to reading the switches
    // when they are needed and not just once at startup.
    Edition::Current().enabledHeadshotRewardBoost = false;
    Edition::Current().enabledDailyRewardBoost = false;
    WinWithHeadshots(10, 20);
    EXPECT_EQ(Headshot().CurrentHeadshots(), 0);
    // MinValue marks a headshot boost that has never started; the 20 headshots, twice the goal,
    // leave no trace.
    EXPECT_EQ(Headshot().StartedAt(), DateTime::MinValue());
    // 18:30 lies inside the daily window, so it is the switch that keeps the boost from running,
    // not the hour.
    At(18, 30);
    EXPECT_FALSE(Boost().IsActive());
    EXPECT_EQ(Boost().TimeLeft(), "");
}

/// Comeback gifts switched on, power-ups off, for a player stuck on a late story mission.
class ComebackGiftsTest : public support::GameTest {
protected:
    // The twenty wins make index 20 the mission the player is stuck on. It has to be the current
    // level, because the tests record their failures through App::CurrentLevel().
    ComebackGiftsTest() {
        Edition::Current().comebackGiftsEnabled = true;
        StartApp();
        support::GiveWeapon("Harrow");
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 20);
        RunFrames(2);
        App::SetCurrentLevel(App::User()->Regions()[0]->NormalLevels()[20]);
    }

    static Gifts& TheGifts() { return *App::Gifts(); }
    static User::Profile& Profile() { return *App::User(); }

    // StayAway takes seconds, so 1000 minutes become 60,000.
    void ComeBackAfter(double minutes) {
        StayAway(minutes * 60);
        RunFrames(2);
    }
};

TEST_F(ComebackGiftsTest, APlayerWhoKeepsFailingIsPromisedCoinsPaidAfterTheWait) {
    Profile().SetSoftCurrency(1'000'000);  // enough for any upgrade, so only the failures count
    App::CurrentLevel()->SetNumberOfRecentFails(2);
    // Asking for the notifications also makes the promise: the test does not call ScheduleGifts
    // itself, yet the pending amount and the frustration flag are set afterwards.
    const std::vector<Notifications::GameNotification> list = App::Notifications()->ScheduleNotifications();
    EXPECT_EQ(Profile().PendingSCGift(), TheGifts().FreeSoftCurrencyToReceive());
    EXPECT_TRUE(Profile().PendingFrustrationGift());
    EXPECT_EQ(std::ranges::count(list, "MoneyNotificationMessage", &Notifications::GameNotification::analyticsId), 1);

    // A call that comes too early pays nothing and leaves the promise standing for the later call.
    TheGifts().RescueGifts();
    EXPECT_FALSE(TheGifts().PendingGift()) << "before the wait";
    // The wait is given in minutes and Skip takes seconds; the extra second puts the clock past
    // the end of the wait instead of right on it.
    clock.Skip(TheGifts().MinutesToFreeGifts() * 60.0 + 1);
    RunFrames(1);
    TheGifts().RescueGifts();
    ASSERT_TRUE(TheGifts().PendingGift());
    EXPECT_EQ(TheGifts().PendingGift()->Amount, TheGifts().FreeSoftCurrencyToReceive());
    EXPECT_EQ(Profile().SoftCurrency(), 1'000'000 + TheGifts().FreeSoftCurrencyToReceive());
    // A gift for failures is counted in NumberOfGiftedPowerUps although it pays coins; the upgrade
    // gift in the next test is counted in NumberOfGiftedSC.
    EXPECT_EQ(Profile().NumberOfGiftedPowerUps(), 1);
    EXPECT_EQ(Profile().PendingSCGift(), 0);
}

TEST_F(ComebackGiftsTest, APlayerShortOfTheBestUpgradeIsPromisedWhatTheyLackUntilTheLimit) {
    // With an empty purse the result is the whole shortfall, which the next steps need to work out
    // a balance just below it.
    Profile().SetSoftCurrency(0);
    const int64_t missing = Gifts::CanReceiveFreeCurrency();
    ASSERT_GT(missing, 0) << "the rifle falls short of the mission";
    // With a shortfall of 400 the player gets 250 and stays 150 short; at 150 or less the balance
    // stays at zero. The amount owed is then asked for again, since it follows the balance.
    Profile().SetSoftCurrency(missing > 150 ? missing - 150 : 0);
    const int64_t owed = Gifts::CanReceiveFreeCurrency();
    TheGifts().ScheduleGifts();
    EXPECT_EQ(Profile().PendingSCGift(), owed);
    EXPECT_TRUE(Profile().PengingUpgradeGift());
    clock.Skip(TheGifts().MinutesToFreeGifts() * 60.0 + 1);
    RunFrames(1);
    TheGifts().RescueGifts();
    EXPECT_EQ(Profile().NumberOfGiftedSC(), 1);
    EXPECT_FALSE(Profile().PengingUpgradeGift());

    // With the counter at its limit the answer is NothingDue, and ScheduleGifts leaves a pending
    // amount of zero.
    Profile().SetNumberOfGiftedSC(TheGifts().MaxFreeCurrencyGifts());
    EXPECT_EQ(Gifts::CanReceiveFreeCurrency(), Gifts::NothingDue);
    TheGifts().ScheduleGifts();
    EXPECT_EQ(Profile().PendingSCGift(), 0) << "both tests fail: nothing promised";
}

TEST_F(ComebackGiftsTest, WithTheSwitchOffNothingIsPromisedOrPaid) {
    Edition::Current().comebackGiftsEnabled = false;
    Profile().SetSoftCurrency(1'000'000);
    // Three failures are one more than were enough for a promise with the switch on.
    App::CurrentLevel()->SetNumberOfRecentFails(3);
    TheGifts().ScheduleGifts();
    EXPECT_EQ(Profile().PendingSCGift(), 0);
    ComeBackAfter(1000);
    EXPECT_FALSE(TheGifts().PendingGift());
}

/// The daily boost switched on, and the story's map open; its window opens at 18:00, local time being UTC here.
class BoostBannerTest : public support::GameTest {
protected:
    BoostBannerTest() {
        Edition::Current().enabledDailyRewardBoost = true;
        StartGame();
        Menu::Control::Find()->ShowScreenByName("Map");
        RunSeconds(1);
    }

    ~BoostBannerTest() override { Edition::Current().enabledDailyRewardBoost = false; }
};

TEST_F(BoostBannerTest, TheMissionsWindowAnnouncesTheDailyBoostFromTheSecondCityWhileNoneRuns) {
    const engine::Ref<Menu::Missions> map = engine::Scenes::Find<Menu::Missions>();
    ASSERT_TRUE(map);
    const engine::Ref<engine::SceneObject> banner = map->Owner().FindDescendant("BoostBanner");
    ASSERT_TRUE(banner);
    // The hour is set to half past on one fixed date, so the clock can go back as well as forward
    // between calls. The optional step runs after the clock has moved and before UpdateUI, so the
    // banner is worked out from the state the step leaves.
    const auto shownAt = [&](int hour, const std::function<void()>& step = {}) {
        clock.SetUtcNow({2026, 8, 3, hour, 30, 0, engine::DateTimeKind::Utc});
        RunFrames(1);
        if (step) {
            step();
        }
        map->UpdateUI();
        return banner->IsActive();
    };
    EXPECT_FALSE(shownAt(12)) << "still in the first city";
    EXPECT_FALSE(shownAt(18, [] { App::User()->Regions()[1]->Unlock(); }))
        << "the second city is reached while the day's boost runs, from 18:00 to 19:00";
    // Back at 12:30 both conditions hold at last: the second city is open and no boost is running.
    EXPECT_TRUE(shownAt(12));
    EXPECT_EQ(banner->FindChild("Text")->Get<widgets::Label>()->Text(),
              widgets::Localization::Get("BoostEventDescription"));
}

}  // namespace
}  // namespace quorrel
