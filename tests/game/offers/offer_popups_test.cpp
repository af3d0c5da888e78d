/*
 * These tests play a mission to a win or a loss and check which weapon offer then appears and what
 * each answer to it does. Win and Lose throw the mission event and wait for its end screen; the
 * tests then drive the one-time offer popup and the button dialog through their handlers. Game
 * state lives in the global App, so a test sets sales, wins and balances before the event that
 * reads them. UpgradeQuestionTest starts its own levels, because its question depends on the
 * weapon held and on repeated losses.
 */
#include <gmock/gmock.h>

#include "../mission/mission_fixture.h"
#include "engine/input/input.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/mission/screens/lost_mission.h"
#include "game/mission/screens/win_mission.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/one_time_offer.h"
#include "game/offers/kinds/weapon_in_game_offer.h"
#include "game/offers/rpg7_availability_checker.h"
#include "game/offers/ui/one_time_offer_popup.h"
#include "game/persistence/profile/profile.h"
#include "game/store/store.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/view/weapon_presenter.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using engine::Ref;

/// A player of level 4 with 1500 coins and 10 gems, in the harbour's fourth mission.
class OfferPopupsTest : public support::MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        App::User()->SetXPLevel(4);
        App::User()->SetSoftCurrency(1500);
        App::User()->SetHardCurrency(10);
    }

    Menu::OneTimeOfferPopup& Popup() const { return *level->Screens()->GetPopup<Menu::OneTimeOfferPopup>(); }
    Menu::ButtonDialogPopup& Dialog() const { return *level->Screens()->GetPopup<Menu::ButtonDialogPopup>(); }
    // Popup() and Dialog() are dereferenced while hidden too, so the popups must exist from the
    // start of the level; this activity check is what tells shown from hidden.
    bool Shows(const engine::Component& popup) const { return popup.Owner().IsActive(); }

    // The assertion leaves just this helper when the screen fails to come, so a test goes on and
    // fails at its own next check.
    void Win() {
        Throw(EventType::WinMission);
        ASSERT_TRUE(
            RunUntil([&] { return level->Screens()->GetScreen<GameScreen::WinChooser>()->Owner().IsActive(); }));
        // Leaves time for what follows the win screen; the launcher's offer is expected right
        // after this, with no button pressed.
        RunSeconds(5);
    }
    void Lose() {
        Throw(EventType::FailMission);
        ASSERT_TRUE(
            RunUntil([&] { return level->Screens()->GetScreen<GameScreen::LostMission>()->Owner().IsActive(); }));
        RunSeconds(1);
    }
    // Press and release each get their own frames, so a second call counts as a new key press.
    void PressEscape() {
        engine::System::Get<engine::InputQueue>().KeyDown(engine::Key::Escape);
        RunFrames();
        engine::System::Get<engine::InputQueue>().KeyUp(engine::Key::Escape);
        RunFrames();
    }
    /// The text of the label on the object below the popup whose path ends so.
    static std::string TextOf(const engine::Component& popup, std::string_view path) {
        // Inactive labels are searched too, and the first path with the given ending wins, so an
        // ending must be long enough to be unique below the popup.
        for (const Ref<widgets::Label>& label :
             popup.Owner().GetAllInChildren<widgets::Label>(engine::Inactive::Include)) {
            if (label->Owner().Path().ends_with(path)) {
                return label->PrintedText();
            }
        }
        // A readable result makes a failed text match show that the label was not found.
        return "(none)";
    }
};

TEST_F(OfferPopupsTest, TheOfferAfterAWinHoldsTheNextPressAndSellsAtThePriceItShows) {
    Win();
    level->OnNext();
    RunFrames(3);
    ASSERT_TRUE(Shows(Popup()));
    // The offer has taken the place of the scene change that Next would start.
    EXPECT_FALSE(App::Instance()->ChangingScene());
    WeaponData& weapon = *Popup().Weapon();
    EXPECT_EQ(&weapon, &support::Weapon("Marlock"));
    EXPECT_THAT(TextOf(Popup(), "Badge/Discount"), testing::HasSubstr("70"));
    const std::string shown = TextOf(Popup(), "Buy/Hard/Row/Price");
    EXPECT_EQ(shown, std::to_string(*weapon.HardCurrencyCost()));
    EXPECT_TRUE(RunUntil([&] { return Popup().WeaponView()->Instance() != nullptr; }));

    // Raises the balance from 10 gems so that the purchase can go through. The cost is later taken
    // from the label read before buying: a label of 12 must leave 18.
    App::User()->SetHardCurrency(30);
    App::Store()->Buy(&weapon, {}, StoreCurrency::Hard);
    RunFrames(3);
    EXPECT_TRUE(weapon.Owned());
    EXPECT_EQ(App::User()->HardCurrency(), 30 - std::stoi(shown));
    EXPECT_FALSE(Shows(Popup()));
}

TEST_F(OfferPopupsTest, KeepingTheOfferBringsTheModelBackAndGivingItUpRestoresTheSaleBeforeIt) {
    WeaponData& marlock = support::Weapon("Marlock");
    // Puts an ordinary sale on the weapon first, so that the offer has something to override and
    // later to restore.
    marlock.SetDiscount(0.3f);
    Win();
    level->OnRetry();
    RunFrames(3);
    ASSERT_TRUE(Shows(Popup()));
    EXPECT_GT(marlock.Discount(), 0.3f);

    // The popup cannot be closed for its first second.
    PressEscape();
    EXPECT_FALSE(Shows(Dialog()));
    RunSeconds(1.5);
    PressEscape();
    ASSERT_TRUE(Shows(Dialog()));
    // The weapon model gives way while the question lies over the popup, and must come back if the
    // offer is kept.
    EXPECT_FALSE(Popup().WeaponView()->CameraOn());
    RunSeconds(1);
    // In this question OnUpgrade keeps the offer, while OnClose, used below, gives it up.
    Dialog().OnUpgrade();
    RunFrames(3);
    EXPECT_TRUE(Shows(Popup()));
    EXPECT_TRUE(Popup().WeaponView()->CameraOn());

    Popup().OnClose();
    RunSeconds(1);
    Dialog().OnClose();
    RunFrames(3);
    EXPECT_FALSE(Shows(Popup()));
    EXPECT_FLOAT_EQ(marlock.Discount(), 0.3f);
    // Giving up the offer does not carry out the Retry that was pressed before it.
    EXPECT_FALSE(App::Instance()->ChangingScene());
}

TEST_F(OfferPopupsTest, TheRocketLauncherComesLastAfterTheWinThatOpensItAndItsArsenalButtonOpensOnIt) {
    // The first win of the launcher's level, as another mission would have it.
    RPG7AvailabilityChecker& checker = *App::RPG7AvailabilityChecker();
    User::RegionList& regions = App::User()->Regions();
    // Held so that the mission really being played can be selected again once the launcher's level
    // is won.
    const Ref<LevelData> playing = regions.SelectedLevel();
    LevelData& opener = support::Level("HarbourStory20");
    regions.SetSelectedLevel(&opener);
    opener.Start();
    opener.Win();
    // Must come before Win(), which would otherwise finish the mission with the wrong level
    // selected.
    regions.SetSelectedLevel(playing.Pointer());
    ASSERT_TRUE(checker.ShouldShowOffer());

    Win();
    ASSERT_TRUE(Shows(Popup()));
    EXPECT_EQ(Popup().Weapon(), checker.Weapon());
    EXPECT_THAT(TextOf(Popup(), "Badge/Discount"), testing::HasSubstr("30"));
    // Showing the offer uses it up, while the weapon itself stays available.
    EXPECT_FALSE(checker.ShouldShowOffer());
    EXPECT_TRUE(checker.Weapon()->ForceAvailable());

    Popup().OnGoToArsenal();
    EXPECT_EQ(App::Offers()->OneTimeOffer().OverrideArsenalOffer(), checker.Weapon());
}

TEST_F(OfferPopupsTest, ALossOnceArmedSuggestsAWeaponThatTheArsenalOpensOn) {
    // Five wins and ten reported level loads arm the suggestion, so that the single loss below
    // brings it up.
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 5);
    for (int i = 0; i < 10; ++i) {
        App::LevelLoaded("Level", i);
    }
    Lose();
    ASSERT_TRUE(Shows(Dialog()));
    // Kept before the dialog is answered, to compare with what the arsenal selects after the scene
    // change.
    const Ref<WeaponData> suggested = App::Offers()->WeaponInGameOffer().CurrentOffer();
    ASSERT_NE(suggested, nullptr);
    EXPECT_THAT(TextOf(Dialog(), "Text"), testing::HasSubstr(suggested->Title()));

    RunSeconds(1);
    Dialog().OnUpgrade();
    FinishSceneChange();
    RunFrames(5);
    const Ref<Menu::Arsenal> arsenal = engine::Scenes::Find<Menu::Arsenal>();
    ASSERT_NE(arsenal, nullptr);
    EXPECT_EQ(arsenal->SelectedWeapon(), suggested);
}

TEST_F(OfferPopupsTest, ACancelledQuestionLeavesNoAnswerBehindForTheNextOne) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 5);
    for (int i = 0; i < 10; ++i) {
        App::LevelLoaded("Level", i);
    }
    Lose();
    ASSERT_TRUE(Shows(Dialog()));
    RunSeconds(1);
    Dialog().OnClose();
    RunFrames(3);

    // The same dialog, asked something else, must not lead where the first question did.
    Dialog().SetInfo("DialogUpgrade", true);
    Dialog().Show();
    RunSeconds(1);
    Dialog().OnUpgrade();
    RunFrames(3);
    // The suggestion would have led to the arsenal; once cancelled, its action must be gone from
    // the shared dialog.
    EXPECT_FALSE(App::Instance()->ChangingScene());
}

/// The first rifle falls short of the harbour's fifth mission, so that losing it may ask for an upgrade.
class UpgradeQuestionTest : public support::GameTest {
protected:
    UpgradeQuestionTest() {
        StartApp();
        support::GiveWeapon("Harrow");
    }

    static Menu::ButtonDialogPopup& Dialog() {
        // Looked up at each call, because every attempt begins a level again and a kept reference
        // could belong to the previous one.
        return *LevelController::Instance()->Screens()->GetPopup<Menu::ButtonDialogPopup>();
    }
};

TEST_F(UpgradeQuestionTest, ACancelledUpgradeQuestionLeadsNowhereWhenTheDialogIsNextAnswered) {
    // The question comes after every few losses.
    for (int attempt = 0; attempt < 3; ++attempt) {
        BeginLevel("HarbourStory05");
        EventManager::ThrowEvent(EventManager::EventType::FailMission);
        RunSeconds(4);
        // Stops at the first question, so that the next attempt does not replace the level whose
        // dialog is being tested.
        if (Dialog().Owner().IsActive()) {
            break;
        }
    }
    ASSERT_TRUE(Dialog().Owner().IsActive());
    RunSeconds(1);
    Dialog().OnClose();
    RunFrames(3);

    Dialog().SetInfo("DialogWeaponOfferQuit", true);
    Dialog().Show();
    RunSeconds(1);
    Dialog().OnUpgrade();
    RunFrames(3);
    EXPECT_FALSE(App::Instance()->ChangingScene());
}

}  // namespace
}  // namespace quorrel
