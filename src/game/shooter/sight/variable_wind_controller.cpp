/*
 * While the player snipes, moves along a curve frame by frame and sets the level's wind to a blend
 * of two limits, weighted by the curve's value.
 */
#include "game/shooter/sight/variable_wind_controller.h"

#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/edition.h"
#include "game/mission/level_controller.h"

namespace quorrel {

const engine::Registered<VariableWindController> registered;

void VariableWindController::Describe(engine::Type<VariableWindController>& type) {
    type.Field("minWind", &VariableWindController::_minWind);
    type.Field("maxWind", &VariableWindController::_maxWind);
    type.Field("ABminWind", &VariableWindController::_abMinWind);
    type.Field("ABmaxWind", &VariableWindController::_abMaxWind);
    type.Field("varianceTime", &VariableWindController::_varianceTime);
    type.Field("curve", &VariableWindController::_curve);
}

void VariableWindController::OnUpdate() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!level || level->State() != LevelController::LevelState::Sniping) {
        return;
    }
    // The position advances only while sniping, so the wind resumes where it left off. A
    // _varianceTime of 0.25 moves it by 1 in four seconds.
    _currentVariance += engine::Time::Delta() * _varianceTime;
    const float strength = _curve.Evaluate(_currentVariance);
    const bool evolved = _abMinWind > 0 && _abMaxWind > 0 && Edition::Current().newWeaponEvolution;
    // A strength of 0.5 between limits of 2 and 6 gives a wind of 4.
    level->SetWind(evolved ? engine::Lerp(_abMinWind, _abMaxWind, strength)
                           : engine::Lerp(_minWind, _maxWind, strength));
}

}  // namespace quorrel
