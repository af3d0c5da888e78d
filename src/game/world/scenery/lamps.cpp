/*
 * Switches lamps on and off as frame time adds up. LampAnimation reads a curve at its running time
 * and changes light and globe material together, while PoliceCarLampAnimation swaps red and blue
 * at an interval, from a random start so that cars do not flash in step.
 */
#include "game/world/scenery/lamps.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "game/world/traffic/traffic_random.h"

namespace quorrel {
namespace {

const engine::Registered<LampAnimation, PoliceCarLampAnimation> registered;

constexpr float LitLevel = 0.5f;
constexpr float MaxStartPhaseSeconds = 0.5f;

}  // namespace

void LampAnimation::Describe(engine::Type<LampAnimation>& type) {
    type.Field("lightCurve", &LampAnimation::_lightCurve);
    type.Field("globe", &LampAnimation::_globe).Required();
    type.Field("onMaterial", &LampAnimation::_onMaterial).Required();
    type.Field("offMaterial", &LampAnimation::_offMaterial).Required();
    type.Field("light", &LampAnimation::_light).Required();
}

void LampAnimation::OnUpdate() {
    if (!_globe->Owner().ActiveSelf()) {
        SetEnabled(false);
        return;
    }
    _timer += engine::Time::Delta();
    // The timer is never reset, so whether the lamp repeats depends on how the curve continues
    // past its end.
    const bool lit = _lightCurve.Evaluate(_timer) >= LitLevel;
    _light->SetActive(lit);
    _globe->SetSharedMaterial(lit ? _onMaterial : _offMaterial);
}

void PoliceCarLampAnimation::Describe(engine::Type<PoliceCarLampAnimation>& type) {
    type.Field("switchTime", &PoliceCarLampAnimation::_switchTime);
    type.Field("redLight", &PoliceCarLampAnimation::_redLight).Required();
    type.Field("blueLight", &PoliceCarLampAnimation::_blueLight).Required();
    type.Field("redFillLight", &PoliceCarLampAnimation::_redFillLight);
    type.Field("blueFillLight", &PoliceCarLampAnimation::_blueFillLight);
}

void PoliceCarLampAnimation::OnStart() {
    Show(Traffic::Dice().Value() < 0.5f);
    // With a switch time of 0.4, a roll of 0.5 starts at 0.25 seconds and leaves 0.15 to the first
    // switch; a roll of 0.9 starts at 0.45 and switches on the first update.
    _timer = Traffic::Dice().Value() * MaxStartPhaseSeconds;
}

void PoliceCarLampAnimation::OnUpdate() {
    _timer += engine::Time::Delta();
    if (_timer > _switchTime) {
        _timer = 0.0f;
        // The red light's own state serves as the memory of which colour is showing.
        Show(!_redLight->ActiveSelf());
    }
}

void PoliceCarLampAnimation::Show(bool red) const {
    _redLight->SetActive(red);
    _blueLight->SetActive(!red);
    if (_redFillLight) {
        _redFillLight->SetActive(red);
    }
    if (_blueFillLight) {
        _blueFillLight->SetActive(!red);
    }
}

}  // namespace quorrel
