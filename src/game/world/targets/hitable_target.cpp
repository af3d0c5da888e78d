/*
 * Reports an object to the level as a mission target when it starts, is killed and is destroyed.
 * Each report passes the same test in Reports(), so an object that is no objective, or stands
 * outside a level, stays silent throughout. The warning is independent of that test.
 */
#include "game/world/targets/hitable_target.h"

#include "engine/scene/type.h"
#include "game/mission/level_controller.h"

namespace quorrel {

const engine::Registered<HitableTarget> registered;

void HitableTarget::Describe(engine::Type<HitableTarget>& type) {
    type.Field("isObjective", &HitableTarget::_isObjective);
    type.Method("OnKill", &HitableTarget::OnKill);
    type.Method("SetCautionToMax", &HitableTarget::SetCautionToMax);
}

void HitableTarget::SetCautionToMax() {
    _warning.Show(HUDWarnings::WarningType::Spotted);
}

bool HitableTarget::Reports() const {
    // The callers use the level's instance without a check of their own, so this test for it has
    // to stay.
    return _isObjective && LevelController::Instance();
}

void HitableTarget::OnStart() {
    if (Reports()) {
        engine::Log::Info("[HitableTarget]Registering hitable target:{}", Name());
        LevelController::Instance()->RegisterTarget(Owner());
    }
}

void HitableTarget::OnKill() {
    if (Reports()) {
        engine::Log::Info("[HitableTarget]Hitable Target Eliminated{}", Name());
        LevelController::Instance()->OnTargetEliminated(Owner());
    }
}

void HitableTarget::OnDestroy() {
    if (Reports()) {
        engine::Log::Info("[HitableTarget]Removing hitable target:{}", Name());
        LevelController::Instance()->OnTargetRemoved(Owner());
    }
}

}  // namespace quorrel
