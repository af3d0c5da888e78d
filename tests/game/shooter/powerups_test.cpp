/*
 * Plays the three powerups, Precision, Spotter and SlowMo, in a running mission, together with
 * their buttons, saving, reminder and shop popup. The fixture turns powerups on before the level
 * loads, because the shooter gets its PowerupControl as the level is set up. Most tests go through
 * Use, which stocks a kind and activates it by way of the HUD, and then look at what changed in
 * the level, the camera's sight, the materials or the time scale. Ending the shot or the level
 * must undo those changes. The last test loads the same level without the setting.
 */
#include <numbers>

#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/shader.h"
#include "game/core/edition.h"
#include "game/core/game_time.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/shooter/character_focus.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/powerups/powerup_button.h"
#include "game/shooter/powerups/powerup_control.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/shooter/powerups/powerup_remainder_popup.h"
#include "game/shooter/sight/sight_control.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "game/store/ui/buy_popups.h"
#include "game/store/ui/buy_powerup_popup.h"
#include "game/store/ui/store_item_pack.h"
#include "range_fixture.h"
#include "widgets/label.h"

namespace quorrel::Player::Powerup {
namespace {

using engine::Ref;
using LevelState = LevelController::LevelState;

class PowerupsTest : public support::RangeTest {
protected:
    void SetUp() override {
        RangeTest::SetUp();
        Edition::Current().usePowerups = true;
        Begin("Harrow");
        hud = level->HUD();
        control = shooter->Get<PowerupControl>();
        ASSERT_TRUE(control);
    }

    /// Fires it off as its button would, and lets it set up.
    Ref<PowerupData> Use(Powerups kind, int owned = 1) {
        // The amount must be set before the activation, since a kind with none left does not
        // start. The two frames give its effects time to take hold.
        const Ref<PowerupData> powerup = PowerupData::GetDataFromEnum(kind);
        powerup->SetAmount(owned);
        hud->OnActivatePowerup(*powerup);
        RunFrames(2);
        return powerup;
    }

    Ref<GameScreen::HUD> hud;
    Ref<PowerupControl> control;
};

TEST_F(PowerupsTest, AUseIsSpentOnceAndEndsAtTheKillCam) {
    const Ref<PowerupData> precision = Use(Powerups::Precision, 2);
    // A second activation while the first is still running must not cost anything: two were owned,
    // and one remains.
    hud->OnActivatePowerup(*precision);
    RunFrames(2);
    EXPECT_EQ(precision->Amount(), 1);
    EXPECT_TRUE(precision->Executing());

    level->SetState(LevelState::KillCam);
    // No frame runs in between, so the powerup has to end within the change of state itself.
    EXPECT_FALSE(precision->Executing());

    precision->SetAmount(0);
    hud->OnActivatePowerup(*precision);
    EXPECT_FALSE(precision->Executing());

    // A lesson's free use spends nothing, even with none left.
    control->SetIsOnTutorial(true);
    hud->OnActivatePowerup(*precision);
    EXPECT_TRUE(precision->Executing());
    EXPECT_EQ(precision->Amount(), 0);
}

TEST_F(PowerupsTest, PrecisionKillsWithAnyHitFliesStraightAndMarksTheHead) {
    // Ballistics and wind are switched on first, so that Precision has something to take away.
    level->SetUseBallistics(true);
    level->SetWind(3);
    const Ref<Person::Person> person = Stand({0, 0, 120});
    // With this much health an ordinary hit to the chest could not kill, so the death below is
    // owed to the powerup.
    person->SetMaxHealth(1e9);
    Use(Powerups::Precision);

    EXPECT_FALSE(level->UseBallistics());
    EXPECT_EQ(level->Wind(), 0);
    EXPECT_TRUE(shooter->SightControl()->ShowHelper());
    engine::SceneObject& head = person->HeadHitCollider()->Owner();
    // The head's collider gains one child, the marker. The count is asserted because the next line
    // reads that child.
    ASSERT_EQ(head.ChildCount(), 1);
    EXPECT_TRUE(head.Child(0)->IsActive());

    Fire();
    EXPECT_FALSE(person->IsAlive());
}

TEST_F(PowerupsTest, SpotterFlashesTheTargetsThroughWalls) {
    const Ref<Person::Person> person = Stand({0, 0, 120});
    // The person becomes a target before Spotter starts, so the powerup finds them when it sets up
    // and changes their material.
    level->RegisterTarget(person->Owner());
    const Ref<PowerupData> spotter = Use(Powerups::Spotter);

    const Ref<engine::Renderer> renderer = person->Owner().GetInChildren<engine::Renderer>();
    EXPECT_EQ(renderer->OwnMaterials().front()->Shader()->Name(), "SeeThrough");
    // The flash is not kept per renderer: it is the fourth component of one global shader colour,
    // read anew each frame.
    const auto alpha = [] { return engine::Rendering::Get().Globals().FindVector("_SeeThroughColor")->w; };
    // The seeds lie outside the expected ends, 1 above 0.85 and 0 above -0.15 but below 0.85, so
    // both are replaced by values really seen during the 120 frames.
    float lowest = 1;
    float highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        lowest = std::min(lowest, alpha());
        highest = std::max(highest, alpha());
    }
    // The authored range is 0.35 to 0.85, and the swing reaches as far below it as it spans.
    EXPECT_NEAR(lowest, -0.15f, 0.05f);
    EXPECT_NEAR(highest, 0.85f, 0.05f);

    level->SetState(LevelState::Ended);
    RunFrames(2);
    EXPECT_EQ(alpha(), 0);
}

TEST_F(PowerupsTest, SlowMotionEasesDownWhileAimingAndSnapsBackWhenNot) {
    Use(Powerups::SlowMo);
    // The mission begins at zoom 2, which counts as aiming, so time slows gradually to a quarter
    // of its speed.
    RunSeconds(1.5);
    EXPECT_NEAR(GameTime::TimeScale(), 0.25f, 0.05f);

    // Zoom 1 means not aiming. Three frames are too few for easing, so the exact value shows that
    // normal speed returns at once.
    camera->SetOverrideZoom(1);
    RunFrames(3);
    EXPECT_EQ(GameTime::TimeScale(), 1);
}

TEST_F(PowerupsTest, AButtonCountsOwnedAndFreeUses) {
    hud->SetEnablePowerups(true);
    RunFrames();
    const Ref<PowerupButton> button = hud->Owner().FindChild("Powerups/Spotter")->Get<PowerupButton>();
    engine::SceneObject& count = *button->Owner().FindChild("Count");
    engine::SceneObject& plus = *button->Owner().FindChild("Plus");
    button->Data()->SetAmount(0);
    EXPECT_FALSE(count.IsActive());
    EXPECT_TRUE(plus.IsActive());

    // Free uses are added to the owned ones: none owned and one free gives "1", and the offer to
    // buy goes away. The label must change without a frame being run.
    hud->SetPowerupExtra(*button->Data(), 1);
    EXPECT_EQ(count.Get<widgets::Label>()->Text(), "1");
    EXPECT_FALSE(plus.IsActive());

    hud->ShowPowerupTip(button->Data());
    const Ref<PowerupButton> other = hud->Owner().FindChild("Powerups/SlowMo")->Get<PowerupButton>();
    EXPECT_TRUE(button->Owner().FindChild("Tip")->IsActive());
    // A tip for one button disables the others until the tip is taken away with a null powerup.
    EXPECT_TRUE(other->Disable());
    hud->ShowPowerupTip(nullptr);
    EXPECT_FALSE(other->Disable());
}

TEST_F(PowerupsTest, TheTutorialFlagIsSavedAndAnOldSaveLeavesItAlone) {
    using namespace Ovix::Core;
    const Ref<PowerupData> precision = PowerupData::GetDataFromEnum(Powerups::Precision);
    const SaveDocument document;
    precision->SetTutorialDone(true);
    const SaveValue saved = precision->Save(document);
    // Cleared between saving and loading, so that a true flag afterwards can only have come from
    // the saved value.
    precision->SetTutorialDone(false);
    precision->Load(saved, document);
    EXPECT_TRUE(precision->TutorialDone());

    // An empty object stands for a save that lacks the flag. The value in memory must survive it,
    // and not fall back to false.
    precision->Load(SaveObject(), document);
    EXPECT_TRUE(precision->TutorialDone());
}

TEST_F(PowerupsTest, TheReminderDescribesOnePowerup) {
    const Ref<Menu::PowerupRemainderPopup> popup =
        engine::Scenes::Find<Menu::PowerupRemainderPopup>(engine::Inactive::Include);
    const Ref<PowerupData> spotter = PowerupData::GetDataFromEnum(Powerups::Spotter);
    popup->Show(*spotter);
    RunSeconds(0.5);
    const auto text = [&](std::string_view name) {
        return popup->Owner().FindDescendant(name)->Get<widgets::Label>()->Text();
    };
    EXPECT_EQ(text("Title"), spotter->Title());
    EXPECT_EQ(text("Description"), spotter->Description());
    EXPECT_TRUE(popup->Owner().FindChild("Frame/Content/Icon/Spotter")->ActiveSelf());
    EXPECT_FALSE(popup->Owner().FindChild("Frame/Content/Icon/Precision")->ActiveSelf());

    popup->OnClose();
    RunSeconds(0.5);
    EXPECT_FALSE(popup->Owner().IsActive());
}

TEST_F(PowerupsTest, WithNoneLeftTheButtonSellsThatKindAndTheMissionWaits) {
    hud->SetEnablePowerups(true);
    RunFrames();
    const Ref<PowerupButton> button = hud->Owner().FindChild("Powerups/Spotter")->Get<PowerupButton>();
    // With none owned, a press opens the shop and does not activate anything. The level must pause
    // and time stop behind it.
    button->Data()->SetAmount(0);
    button->OnPressed();
    RunFrames(3);
    const Ref<Menu::BuyPowerupPopup> popup = engine::Scenes::Find<Menu::BuyPowerupPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(level->State(), LevelState::Paused);
    EXPECT_EQ(engine::Time::Scale(), 0);
    const auto shows = [&](std::string_view card) { return popup->Owner().FindDescendant(card)->ActiveSelf(); };
    EXPECT_TRUE(shows("Spotter") && shows("Kit"));
    EXPECT_FALSE(shows("Precision") || shows("SlowMo"));

    // Bought, it closes with the thanks that follow.
    App::User()->SetHardCurrency(100);
    // The currency has to be there before the purchase. The pack bought is the one on the Spotter
    // card, and it takes the button's powerup from 0 to 3.
    App::Store()->Buy(popup->Owner().FindDescendant("Spotter")->Get<Menu::StoreItemPack>()->Data().Pointer(), {},
                      Store::Currency::Hard);
    EXPECT_EQ(button->Data()->Amount(), 3);
    const Ref<Menu::BuyThanks> thanks = engine::Scenes::Find<Menu::BuyThanks>(engine::Inactive::Include);
    // Dismissing the thanks is what closes the shop popup, and with it the mission goes back to
    // sniping at normal speed.
    thanks->Show("", "", {});
    RunSeconds(0.5);
    thanks->Dismiss();
    RunSeconds(0.5);
    EXPECT_FALSE(popup->Owner().IsActive());
    EXPECT_EQ(level->State(), LevelState::Sniping);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

// Built directly on RangeTest, so nothing here turns powerups on before the level loads.
class PowerupsOffTest : public support::RangeTest {};

TEST_F(PowerupsOffTest, NothingOfThemIsLeftInTheLevel) {
    Begin("Harrow");
    EXPECT_FALSE(shooter->Get<PowerupControl>());
    EXPECT_FALSE(level->HUD()->EnablePowerups());
    // Focus does not belong to the powerups and must still be on the shooter without them.
    EXPECT_TRUE(shooter->Get<CharacterFocus>());
}

}  // namespace
}  // namespace quorrel::Player::Powerup
