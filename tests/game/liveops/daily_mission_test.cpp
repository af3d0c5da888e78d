/*
 * Follows the first city's daily mission from its unlocking to the next day's gate, in the data as
 * well as in loaded levels. GenerateDailyMissionWeapon picks the rifle, Start binds it to the
 * level, and a win closes the gate, moves the sequence on and can lead to an offer for that rifle.
 * The balances decide the kind of choice, so tests that need an offer empty both purses before
 * they generate the rifle. Further tests cover the discount tiers, the remote configuration and
 * the saved state.
 */
#include "game/liveops/daily/daily_mission.h"

#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/daily/daily_mission_data.h"
#include "game/mission/level_controller.h"
#include "game/offers/ui/daily_mission_weapon_popups.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/trusted_clock.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/weapon.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/profile/level_up.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using Result = DailyMission::DailyMissionResult;

/// A player at the first city's daily mission, its level selected on the map.
class DailyMissionTest : public support::GameTest {
protected:
    DailyMissionTest() {
        StartApp();
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 8);
        RunFrames(2);
        Region().SetSelectedLevel(Level().Pointer());
        App::SetSelectedLevel(Level());
    }

    static DailyMission& Daily() { return *App::DailyMission(); }
    static RegionData& Region() { return *App::User()->Regions()[0]; }
    // Looked up afresh on each call, so it can still be used after a relaunch.
    static engine::Ref<DailyMissionData> Level() { return Region().DailyLevels()[0].As<DailyMissionData>(); }
};

TEST_F(DailyMissionTest, ItOpensPastTheEighthStoryMissionAndAWinLocksItUntilTheNextUtcMidnight) {
    EXPECT_TRUE(Daily().DailyMissionsEnabled());
    EXPECT_TRUE(Daily().CanPlayDailyMission());

    // Won at 23:00 UTC, it opens an hour later.
    const DateTime now = App::DateTime().UtcNow();
    clock.Skip((TimeSpan::FromHours(23) - now.TimeOfDay()).TotalSeconds());
    RunFrames(1);
    // The rifle has to be chosen before Start, which binds it to the level.
    Daily().GenerateDailyMissionWeapon();
    Level()->Start();
    Level()->Win();
    EXPECT_FALSE(Daily().CanPlayDailyMission());
    EXPECT_EQ(Daily().CurrentDay(), 1);
    // From 23:00 to midnight is one hour; the tolerance of 0.01 hours allows 36 seconds for the
    // frames run.
    EXPECT_NEAR((Daily().CurrentDailyMissionDate() - App::DateTime().UtcNow()).TotalHours(), 1, 0.01);
    EXPECT_EQ(Level()->CurrentDailyIndex(), 1) << "the next mission of the sequence";

    // 3660 seconds are 61 minutes, which takes the clock from 23:00 to 00:01, just past the gate.
    clock.Skip(3660);
    RunFrames(1);
    EXPECT_TRUE(Daily().CanPlayDailyMission());
}

TEST_F(DailyMissionTest, TheRifleIsTheCheapestTheyCannotAffordAndTheMissionIsPlayedWithIt) {
    // With both purses empty every rifle that has a price is out of reach, so the choice is one to
    // be offered.
    App::User()->SetSoftCurrency(0);
    App::User()->SetHardCurrency(0);
    const engine::Ref<WeaponData> chosen = Daily().GenerateDailyMissionWeapon();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(Daily().WillOfferWeapon());
    EXPECT_EQ(chosen->Amount(), 0);
    EXPECT_EQ(App::MissionWeapon(), chosen);
    for (const engine::Ref<WeaponData>& other : Level()->UsableWeaponList()) {
        // The comparison takes in rifles that can be sold and needs a hard currency price on both
        // sides. The costs are optionals, so these checks must come before the values are read.
        if (other->CandidateForSales() && other->IntegralHardCurrencyCost() && chosen->IntegralHardCurrencyCost()) {
            EXPECT_LE(*chosen->IntegralHardCurrencyCost(), *other->IntegralHardCurrencyCost()) << other->Name();
        }
    }

    // A run that is lost keeps its rifle bound, and the next choice leaves it out for a retry.
    Level()->Start();
    Level()->Fail();
    EXPECT_EQ(Level()->DailyMissionWeapon(), chosen);
    EXPECT_NE(Daily().GenerateDailyMissionWeapon(), chosen);

    // One who can afford them all gets a usable rifle drawn from the seed, and no offer.
    App::User()->SetSoftCurrency(10'000'000);
    App::User()->SetHardCurrency(1'000'000);
    ASSERT_TRUE(Daily().GenerateDailyMissionWeapon());
    EXPECT_FALSE(Daily().WillOfferWeapon());
}

TEST_F(DailyMissionTest, ItsMissionIsPlayedWithItsRifleInTheHandsAndItsClipFull) {
    support::GiveWeapon("Harrow");
    App::User()->SetSoftCurrency(0);
    App::User()->SetHardCurrency(0);
    const engine::Ref<WeaponData> own = App::User()->SelectedWeapon();
    const engine::Ref<WeaponData> lent = Daily().GenerateDailyMissionWeapon();
    ASSERT_TRUE(own && lent);
    // If the two were the same rifle, the checks below would hold whichever of them the level
    // used.
    ASSERT_NE(own, lent);

    LoadLevel(Level()->UniqueId());
    const engine::Ref<LevelController> level = LevelController::Instance();
    EXPECT_EQ(level->PlayerWeapon(), lent);
    const engine::Ref<Player::CharacterShooter> shooter = level->Player();
    // The shooter may not have its weapon yet when the level has loaded, so the test waits before
    // it looks at the model and the clip.
    ASSERT_TRUE(WaitUntil([&] { return shooter->Weapon(); }));
    EXPECT_EQ(shooter->Weapon()->Data(), lent) << "the model in the hands";
    EXPECT_EQ(shooter->CurrentAmmo(), lent->UpgradedParamsMods().ClipSize());
    // Guards the check above: with clips of equal size a full clip would not show whose rifle it
    // is.
    EXPECT_NE(shooter->CurrentAmmo(), own->UpgradedParamsMods().ClipSize()) << "a clip that tells the rifles apart";
}

TEST_F(DailyMissionTest, TheBackKeyBehindTheRiflesPopupStartsTheMissionAndPutsThePopupAway) {
    App::User()->SetSoftCurrency(0);
    App::User()->SetHardCurrency(0);
    ASSERT_TRUE(Daily().GenerateDailyMissionWeapon());
    LoadLevel(Level()->UniqueId());
    const engine::Ref<LevelController> level = LevelController::Instance();
    const engine::Ref<Menu::DailyMissionWeaponPopup> popup =
        level->Screens()->GetPopup<Menu::DailyMissionWeaponPopup>();
    ASSERT_TRUE(RunUntil([&] { return popup->Owner().IsActive(); }));
    // Gives the popup half a second to settle before the key is pressed.
    RunSeconds(0.5);

    engine::System::Get<engine::InputQueue>().KeyDown(engine::Key::Escape);
    // The frames between press and release let the game see the key held down.
    RunFrames();
    engine::System::Get<engine::InputQueue>().KeyUp(engine::Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return level->State() == LevelController::LevelState::Sniping; }, 5));
    // Waited for separately, because the popup may still be on its way out when the level's state
    // has already changed.
    EXPECT_TRUE(RunUntil([&] { return !popup->Owner().IsActive(); }, 2));
}

TEST_F(DailyMissionTest, AWinThatAlsoLevelsUpOffersTheRifleBeforeTheLevelUpShows) {
    App::User()->SetSoftCurrency(0);
    App::User()->SetHardCurrency(0);
    ASSERT_TRUE(Daily().GenerateDailyMissionWeapon());
    BeginLevel(Level()->UniqueId());
    const engine::Ref<LevelController> level = LevelController::Instance();
    // Raised while the level is running, so that the win finds a new player level to announce.
    App::User()->SetXPLevel(App::User()->XPLevel() + 1);
    level->Win(false);

    const engine::Ref<Menu::DailyMissionWeaponOffer> offer =
        level->Screens()->GetPopup<Menu::DailyMissionWeaponOffer>();
    const engine::Ref<LevelUp> levelUp = level->Screens()->GetPopup<LevelUp>();
    ASSERT_TRUE(RunUntil([&] { return offer->Owner().IsActive(); }));
    // The offer is left open for three seconds, time enough for a level-up that did not wait to
    // show itself.
    RunSeconds(3);
    EXPECT_FALSE(levelUp->Owner().IsActive()) << "the rifle's offer is closed first";
    offer->Close();
    EXPECT_TRUE(RunUntil([&] { return levelUp->Owner().IsActive(); }));
}

TEST_F(DailyMissionTest, TheTimeLeftSetsTheTierAndItsDiscount) {
    struct Case {
        float total, spent;
        int maxTier, minTier, tier;
    };
    // A newcomer's first wins round the thresholds to the time left; a mission without a clock leaves none.
    for (const Case& c : {Case{120, 83, 30, 15, 0}, Case{120, 113, 10, 5, 1}, Case{120, 116, 10, 5, 2},
                          Case{120, 25, 60, 30, 0}, Case{0, 4, 10, 5, 2}}) {
        // A time left at or above MaxTier gives tier 0, one between the two tier 1, and one below
        // MinTier tier 2. 120 - 83 leaves 37 against 30 and 15, so tier 0; 120 - 113 leaves 7
        // against 10 and 5, so tier 1; 120 - 116 leaves 4, so tier 2.
        const Result result = Daily().GetDailyMissionResult(nullptr, c.total, c.spent);
        // The time left does not go below zero: a total of 0 with 4 spent leaves 0, not -4.
        EXPECT_EQ(result.Timeleft, std::max(c.total - c.spent, 0.0f)) << c.spent;
        EXPECT_EQ(result.MaxTier, c.maxTier) << c.spent;
        EXPECT_EQ(result.MinTier, c.minTier) << c.spent;
        EXPECT_EQ(result.Tier, c.tier) << c.spent;
    }
    // Discount picks the entry of the table at the tier's index and turns the percentage into a
    // fraction: entry 1 of 50, 30, 10 is 30, so 0.3.
    Result tierOne;
    tierOne.Tier = 1;
    tierOne.Discounts = DailyMission::Config().DiscountsPerTier;
    EXPECT_FLOAT_EQ(tierOne.Discount(), 0.3f);
}

TEST_F(DailyMissionTest, ARemoteDiscountTableThatIsNotWholeGivesWayToTheBuiltInOne) {
    // The bad tables are empty, too short, too long or hold a negative value.
    for (const char* table : {"[]", "[40]", "[40, 20]", "[40, 20, 10, 5]", "[40, -20, 10]"}) {
        support::ReceiveRemoteConfig(std::string(R"({"DailyMission": {"DiscountsPerTier": )") + table + "}}");
        RunFrames(2);
        // The table is taken whole or not at all: the usable entries of [40, 20] are not mixed
        // with the built-in ones.
        EXPECT_THAT(DailyMission::Config().DiscountsPerTier, testing::ElementsAre(50, 30, 10)) << table;
        // One second left is tier 2, which reads the third entry. A table that is too short would
        // have nothing there, and the built-in 10 gives 0.1.
        Result result = Daily().GetDailyMissionResult(nullptr, 120, 119);
        EXPECT_EQ(result.Tier, 2);
        EXPECT_FLOAT_EQ(result.Discount(), 0.1f) << table;
    }
    // A complete table does replace the built-in one. The unlock level of 20 is beyond the eight
    // missions won, so the same message closes the daily missions again.
    support::ReceiveRemoteConfig(R"({"DailyMission": {"DiscountsPerTier": [40, 20, 5], "LevelToUnlock": 20}})");
    RunFrames(2);
    EXPECT_THAT(DailyMission::Config().DiscountsPerTier, testing::ElementsAre(40, 20, 5));
    EXPECT_FALSE(Daily().DailyMissionsEnabled());
}

TEST_F(DailyMissionTest, ItsGateAndRifleOutliveARelaunchAndUnloadingReturnsTheSequenceToItsStart) {
    App::User()->SetSoftCurrency(0);
    App::User()->SetHardCurrency(0);
    Daily().GenerateDailyMissionWeapon();
    Level()->Start();
    ASSERT_TRUE(Level()->DailyMissionWeapon());
    // The id is kept as a string, so the rifle can be recognised after the relaunch without
    // holding on to an object from before it.
    const std::string bound = Level()->DailyMissionWeapon()->UniqueId();
    Level()->Win();
    const DateTime gate = Daily().CurrentDailyMissionDate();
    App::SaveGame();
    Relaunch();
    RunFrames(2);
    EXPECT_EQ(Daily().CurrentDailyMissionDate(), gate);
    ASSERT_TRUE(Daily().OfferedWeapon());
    EXPECT_EQ(Daily().OfferedWeapon()->UniqueId(), bound);
    EXPECT_EQ(Level()->CurrentDailyIndex(), 1);

    SaveObject broken;
    // An id that matches no rifle loads as no offer at all, and the rifle offered before is not
    // kept.
    broken.Set(DailyMission::SaveTag::LastOfferedWeapon, "no such rifle");
    Daily().Load(broken, SaveDocument());
    EXPECT_FALSE(Daily().OfferedWeapon());
}

}  // namespace
}  // namespace quorrel
