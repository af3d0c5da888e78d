/*
 * Switches dots and hints between on target and off target, and touches them only when that state
 * changes.
 */
#include "game/shooter/sight/aim_helper.h"

#include "engine/scene/type.h"
#include "widgets/tween/tweener.h"

namespace quorrel {

const engine::Registered<AimHelper> registered;

void AimHelper::Describe(engine::Type<AimHelper>& type) {
    type.Field("redDot", &AimHelper::_redDot).Required();
    type.Field("greenDot", &AimHelper::_greenDot).Required();
    type.Field("aimHint", &AimHelper::_aimHint).Required();
    type.Field("shootHint", &AimHelper::_shootHint).Required();
}

void AimHelper::ShowHint(engine::SceneObject& hint, bool show) {
    hint.SetActive(show);
    if (show) {
        for (const auto& tweener : hint.GetAllInChildren<widgets::Tweener>(engine::Inactive::Include)) {
            // Restarted on each showing, so the animation does not resume from where it was when
            // hidden.
            tweener->Restart();
        }
    }
}

void AimHelper::SetTargetInAim(bool inAim) {
    // The exchange stores the new state and returns the old one, so repeated calls with the same
    // value do not restart the animation.
    if (std::exchange(_lastAimState, inAim) != inAim) {
        ShowState();
    }
}

void AimHelper::ShowState() const {
    ShowHint(*_redDot, !_lastAimState);
    _aimHint->SetActive(!_lastAimState);
    _greenDot->SetActive(_lastAimState);
    _shootHint->SetActive(_lastAimState);
}

}  // namespace quorrel
