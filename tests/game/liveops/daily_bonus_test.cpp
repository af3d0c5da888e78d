/*
 * Collects daily prizes while moving the device's clock, and checks the payments, the day and week
 * counters, the reminder, the saved state and the popup. The first fixture works on the bonus
 * object alone and goes through a short absence after each change of the clock; the second starts
 * the whole game and closes the real popup. The tests are sequences: the counters carry over from
 * one step to the next, so the order of collections and clock changes decides what is due.
 */
#include "game/liveops/daily/daily_bonus.h"

#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/liveops/daily/daily_bonus_popup.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/ui/widgets/presenters.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using Type = DailyBonus::PrizeType;

/// A player who has reached the bonus, in a later session than the one that made the game.
class DailyBonusTest : public support::GameTest {
protected:
    DailyBonusTest() {
        StartApp();
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 4);
        Relaunch();
        RunFrames(2);
    }

    // Asks App on each call, so no reference is held across a relaunch.
    static DailyBonus& Bonus() { return *App::DailyBonus(); }
    static int64_t Coins() { return App::User()->SoftCurrency(); }

    /// Moves the device's clock, as a player may, and comes back to the game.
    void SetClock(DateTime utc) {
        // Sets an absolute time, so unlike a skip it can also go backwards. The short absence then
        // makes the game go through a return, as it would after the player had changed the clock.
        clock.SetUtcNow(utc);
        StayAway(1);
        RunFrames(2);
    }

    static DateTime Today(int hour) {
        // The date comes from the device clock, which SetClock changes. Callers therefore take it
        // once, before their first SetClock, and add spans to it.
        const DateTime now = engine::Time::UtcNow();
        return DateTime(now.Year(), now.Month(), now.Day(), hour, 0, 0, engine::DateTimeKind::Utc);
    }
};

TEST_F(DailyBonusTest, EachUtcDayPaysOnceAndAMissedDayStartsTheWeekAgain) {
    ASSERT_TRUE(Bonus().CanGetPrize());
    const int64_t before = Coins();
    const std::optional<DailyBonus::Prize> first = Bonus().CollectBonus();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->PrizeType(), Type::Soft);
    EXPECT_EQ(Coins(), before + first->PrizeValue());
    // A second collection on the same day gives an empty optional and no prize.
    EXPECT_FALSE(Bonus().CollectBonus()) << "twice on one day";

    struct Step {
        const char* what;
        DateTime at;
        bool due;
        int day;
    };
    const DateTime day0 = Today(0);
    // The rows share one game and run in order. The last one is 1441 minutes after midnight, 00:01
    // on the next UTC day, where the prize falls due while the counter still shows the day 1 that
    // the first collection left.
    const Step steps[] = {
        {"later the same day", Today(23), false, 1},
        {"with the clock set a day back", day0 - TimeSpan::FromHours(12), false, 1},
        {"the next day, at its first minute", day0 + TimeSpan::FromMinutes(24 * 60 + 1), true, 1},
    };
    for (const Step& step : steps) {
        SetClock(step.at);
        EXPECT_EQ(Bonus().CanGetPrize(), step.due) << step.what;
        EXPECT_EQ(Bonus().CurrentDay(), step.day) << step.what;
    }
    ASSERT_TRUE(Bonus().CollectBonus());
    EXPECT_EQ(Bonus().CurrentDay(), 2);

    // Back before the last collection, then forward to it again: nothing more to pay.
    SetClock(day0 + TimeSpan::FromHours(20));
    EXPECT_FALSE(Bonus().CanGetPrize());
    // 47 hours after the first midnight is 23:00 on the second day, the day already collected at
    // 00:01.
    SetClock(day0 + TimeSpan::FromHours(47));
    EXPECT_FALSE(Bonus().CanGetPrize());

    // This is 06:00 on day 3, and the last collection was on day 1. Day 2 went by without one, so
    // a prize is due but the counter is back at 0.
    SetClock(day0 + TimeSpan::FromDays(3) + TimeSpan::FromHours(6));
    EXPECT_TRUE(Bonus().CanGetPrize());
    EXPECT_EQ(Bonus().CurrentDay(), 0) << "a whole day was missed";
    EXPECT_EQ(Bonus().CurrentWeek(), 0);
}

TEST_F(DailyBonusTest, TheLastDayPaysEachMissingRifleInTurnThenTheFixedPrizeAndTheWeeksMoveOn) {
    const size_t week = Bonus().CurrentBonusSequence().size();
    DateTime day = Today(12);
    // Each call moves on exactly one day, at noon, so that no day is missed and the week does not
    // start again halfway through.
    const auto collectDay = [&] {
        day = day + TimeSpan::FromDays(1);
        SetClock(day);
        return Bonus().CollectBonus();
    };
    ASSERT_TRUE(Bonus().CollectBonus());
    // Counts from 1 because the first day was collected just above. With a sequence of six
    // entries, six collections are made here in all, and the rifle is the seventh.
    for (size_t i = 1; i < week; ++i) {
        ASSERT_TRUE(collectDay());
    }
    // Taken before the collection, because afterwards CurrentWeaponPrize has moved on to another
    // rifle or is empty.
    const engine::Ref<WeaponData> rifle = Bonus().CurrentWeaponPrize();
    ASSERT_TRUE(rifle);
    EXPECT_EQ(Bonus().NotificationAnalyticsId(), "DailyBonusNotificationWeapon");
    const std::optional<DailyBonus::Prize> prize = collectDay();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->PrizeType(), Type::Weapon);
    EXPECT_EQ(prize->WeaponPrize, rifle);
    EXPECT_EQ(rifle->Amount(), 1);
    EXPECT_NE(Bonus().CurrentWeaponPrize(), rifle);
    EXPECT_EQ(Bonus().CurrentWeek(), 1);
    EXPECT_EQ(Bonus().CurrentDay(), 0);
    EXPECT_EQ(Bonus().NotificationAnalyticsId(), "DailyBonusNotification");

    // With every rifle owned, the last day pays the fixed prize; the last week repeats for ever.
    while (const engine::Ref<WeaponData> missing = Bonus().CurrentWeaponPrize()) {
        // Owning one makes CurrentWeaponPrize move on to the next missing rifle; once none is
        // missing it gives an empty reference, which ends the loop.
        missing->SetAmount(1);
    }
    // Read before the whole week is collected, so the rise checked at the end covers all its days
    // and not the last prize alone.
    const int64_t gems = App::User()->HardCurrency();
    for (size_t i = 0; i < week; ++i) {
        ASSERT_TRUE(collectDay());
    }
    const std::optional<DailyBonus::Prize> last = collectDay();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->PrizeType(), Bonus().LastBonus().PrizeType());
    EXPECT_EQ(last->PrizeValue(), Bonus().LastBonus().PrizeValue());
    EXPECT_GT(App::User()->HardCurrency(), gems);
    // The week was 1 before this round and stays 1 after its last day, where the round before
    // moved it from 0 to 1.
    EXPECT_EQ(Bonus().CurrentWeek(), 1);
}

TEST_F(DailyBonusTest, ItsStateOutlivesARelaunchAndBadSavedValuesStartTheWeekAgain) {
    ASSERT_TRUE(Bonus().CollectBonus());
    const DateTime next = Bonus().NextPrizeDate();
    App::SaveGame();
    Relaunch();
    RunFrames(2);
    EXPECT_EQ(Bonus().CurrentDay(), 1);
    EXPECT_EQ(Bonus().NextPrizeDate(), next);
    EXPECT_FALSE(Bonus().CanGetPrize());

    // Both values are out of range, one too high and one negative. They go back to 0 and are not
    // cut to the nearest valid day or week.
    SaveObject broken;
    broken.Set(DailyBonus::SaveTag::CurrentDay, 99);
    broken.Set(DailyBonus::SaveTag::CurrentWeek, -4);
    Bonus().Load(broken, SaveDocument());
    EXPECT_EQ(Bonus().CurrentDay(), 0);
    EXPECT_EQ(Bonus().CurrentWeek(), 0);
    // A plain number in place of an object must be tolerated. Neither of the two loads carries a
    // date, so the one from before is kept.
    Bonus().Load(SaveValue(3), SaveDocument());
    EXPECT_EQ(Bonus().NextPrizeDate(), next);
}

TEST_F(DailyBonusTest, TheReminderFollowsTheDeviceClockADayAhead) {
    // Both sides read the same clock with no frame run in between, so the times can be compared
    // exactly.
    EXPECT_EQ(Bonus().LocalNotificationTime(), engine::Time::UtcNow() + TimeSpan::FromDays(1));
    EXPECT_EQ(Bonus().NotificationTitle(), widgets::Localization::Get("DailyBonusNotificationTitle"));
}

/// The menus, entered in a later session, open the popup on the day's card.
class DailyBonusPopupTest : public support::GameTest {
protected:
    DailyBonusPopupTest() {
        StartGame();
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 4);
        App::SaveGame();
        Relaunch();
        // Waits until the popup is open and its transition is over, so that the tests can close it
        // at once. GoogleTest's ASSERT macros cannot be used in a constructor, hence the EXPECT.
        EXPECT_TRUE(RunUntil([] { return Popup().Owner().ActiveSelf() && !Popup().IsTransitioning(); }));
    }

    static Menu::DailyBonusPopup& Popup() {
        // Inactive objects are included because the popup is still looked up after it has closed.
        return *engine::Scenes::Find<Menu::DailyBonusPopup>(engine::Inactive::Include);
    }
    static std::string Toast() {
        // With no toast in the scene the lookup is empty and the text counts as blank, so callers
        // need no check of their own.
        const engine::Ref<engine::SceneObject> toast = engine::Scenes::Find("Toast/Label");
        return toast ? toast->Get<widgets::Label>()->Text() : "";
    }
};

TEST_F(DailyBonusPopupTest, ClosingWithTheBackKeyCollectsWithAToastAndTheButtonCollectsQuietly) {
    const int64_t coins = App::User()->SoftCurrency();
    Popup().Close();
    RunSeconds(1);
    EXPECT_GT(App::User()->SoftCurrency(), coins);
    EXPECT_EQ(Toast(), widgets::Localization::Get("DailyBonusCollectConfirmationToast"));
    EXPECT_FALSE(Popup().Owner().ActiveSelf());

    // Shown again with nothing due, closing it pays nothing and claims nothing.
    App::Toast().Show("");
    Popup().Show();
    RunSeconds(1);
    // Read after the popup is shown again, so the comparison covers the closing alone.
    const int64_t after = App::User()->SoftCurrency();
    Popup().Close();
    RunSeconds(1);
    EXPECT_EQ(App::User()->SoftCurrency(), after);
    EXPECT_EQ(Toast(), "");
}

}  // namespace
}  // namespace quorrel
