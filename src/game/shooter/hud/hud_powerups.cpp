/*
 * Finds the buttons under the power-up group by the data they carry, to move the tip or set the
 * free uses.
 */
#include "game/shooter/hud/hud.h"
#include "game/shooter/powerups/powerup_button.h"

namespace quorrel::GameScreen {

void HUD::ShowPowerupTip(const Player::Powerup::PowerupData* powerup) {
    for (const engine::Ref<PowerupButton>& button :
         _powerupGroup->GetAllInChildren<PowerupButton>(engine::Inactive::Include)) {
        button->ShowTip(button->Data() == powerup);
        // With null, the first test fails for every button, so all of them are enabled again.
        button->SetDisable(powerup && button->Data() != powerup);
    }
}

void HUD::SetPowerupExtra(const Player::Powerup::PowerupData& powerup, int extra) {
    for (int index = 0; index < _powerupGroup->ChildCount(); ++index) {
        const engine::Ref<PowerupButton> button = _powerupGroup->Child(index)->Get<PowerupButton>();
        if (button && button->Data() == &powerup) {
            button->SetExtraCount(extra);
        }
    }
}

}  // namespace quorrel::GameScreen
