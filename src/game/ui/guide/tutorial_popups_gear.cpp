/*
 * Runs two gear pop-ups as routines that share the _gearTutorial handle, so neither starts while
 * the other is running. Both wait a moment, show _dialogPopup and hold until it closes before they
 * record progress. The intro moves the gear manager one step on and then refreshes the store,
 * while the purchase one jumps to the finished step and saves the game.
 */
#include "engine/scene/routine.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/store/gear_store_main.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/windows/control.h"

namespace quorrel::Menu {
namespace {

using Player::Gear::GearTutorialSteps;

constexpr float GearDialogDelay = 0.5f;  // seconds

}  // namespace

void TutorialPopups::ShowGearsIntroTutorial(Gear::GearStoreMain& store) {
    if (!_gearTutorial.IsRunning()) {
        _gearTutorial = Start(GearsIntroTutorial(&store));
    }
}

void TutorialPopups::ShowGearsOnBuyTutorial() {
    if (!_gearTutorial.IsRunning()) {
        _gearTutorial = Start(GearsOnBuyTutorial());
    }
}

engine::Routine TutorialPopups::GearsIntroTutorial(engine::Ref<Gear::GearStoreMain> store) {
    co_await engine::Seconds(GearDialogDelay);
    // The player may have gone elsewhere during the delay; leaving here keeps the tutorial step as
    // it was.
    if (!_gearsScreen || _control->CurrentScreen() != _gearsScreen) {
        co_return;
    }
    _dialogPopup->SetInfo("GearsFirstIntroTitle", "GearsFirstIntoContent");
    _dialogPopup->Show();
    co_await WhileShowing(_dialogPopup);
    if (const engine::Ref<Player::Gear::GearManager> manager = App::GearManager()) {
        manager->SetCurrentTutorialStep(
            static_cast<GearTutorialSteps>(static_cast<int>(manager->CurrentTutorialStep()) + 1));
    }
    // Comes after the step has changed, so that the store refreshes against the new one.
    if (store) {
        store->UpdateTutorialSteps();
    }
}

engine::Routine TutorialPopups::GearsOnBuyTutorial() {
    co_await engine::Seconds(GearDialogDelay);
    _dialogPopup->SetInfo("GearsOnBuyTitle", "GearsOnBuyContent");
    _dialogPopup->Show();
    co_await WhileShowing(_dialogPopup);
    if (const engine::Ref<Player::Gear::GearManager> manager = App::GearManager()) {
        manager->SetCurrentTutorialStep(GearTutorialSteps::finished);
    }
    App::SaveGame();
}

}  // namespace quorrel::Menu
