/*
 * Locks the win screen's buttons when the kill cam ends and, after a delay, puts up a dialog about
 * buying a weapon and unlocks them.
 */
#include "game/mission/tutorial_buy_weapon.h"

#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/win_mission.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"

namespace quorrel {

const engine::Registered<TutorialBuyWeapon> registered;

void TutorialBuyWeapon::Describe(engine::Type<TutorialBuyWeapon>& type) {
    type.Field("showDialogDelay", &TutorialBuyWeapon::_showDialogDelay);
}

void TutorialBuyWeapon::OnStart() {
    EventManager::Instance()->NotifEvent.Add(this, [this](const EventManager::Event& event) {
        if (event.eventType == EventManager::EventType::KillCamEnded) {
            // Locked at once, not in ShowDialog, so the buttons cannot be used during the delay.
            LevelController::Instance()->Screens()->GetScreen<GameScreen::WinChooser>()->SetLockButtons(true);
            CallAfter(_showDialogDelay, ShowDialog);
        }
    });
}

void TutorialBuyWeapon::ShowDialog() {
    GameScreen::ScreenManager& screens = *LevelController::Instance()->Screens();
    screens.GetPopup<Menu::DialogPopup>()->SetInfo("DialogBuyWeapon", true);
    screens.ShowPopup<Menu::DialogPopup>();
    // Unlocks once the dialog has been requested, without waiting for it to be closed.
    screens.GetScreen<GameScreen::WinChooser>()->SetLockButtons(false);
}

}  // namespace quorrel
