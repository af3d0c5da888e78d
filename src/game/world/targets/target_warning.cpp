/*
 * Adds and removes one target's warning on the display, keyed by the instance id of the target's
 * object.
 */
#include "game/world/targets/target_warning.h"

#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"

namespace quorrel {

void TargetWarning::Show(HUDWarnings::WarningType type) {
    const LevelController* controller = LevelController::Instance();
    // The display may not exist yet when the target is created, so it is looked up on showing and
    // then kept. Until that succeeds, Remove has nothing to do.
    if (!_warnings && controller && controller->HUD()) {
        _warnings = controller->HUD()->Warnings();
    }
    if (_warnings) {
        _warnings->AddWarning(type, _target.Owner().InstanceId());
    }
}

void TargetWarning::Remove() const {
    if (_warnings) {
        _warnings->RemoveWarning(_target.Owner().InstanceId());
    }
}

}  // namespace quorrel
