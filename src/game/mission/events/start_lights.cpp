/*
 * Shows a row of start lights by switching scene objects on and off. `OlympicLights` passes each
 * change to its `LightControl` entries, and each of those keeps one of its three objects active.
 */
#include "game/mission/events/start_lights.h"

#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<LightControl, OlympicLights> registered;

}  // namespace

void LightControl::Describe(engine::Type<LightControl>& type) {
    type.Field("green", &LightControl::_green).Required();
    type.Field("red", &LightControl::_red).Required();
    type.Field("off", &LightControl::_off).Required();
    type.Method("SetRed", &LightControl::SetRed);
    type.Method("SetGreen", &LightControl::SetGreen);
    type.Method("SetOff", &LightControl::SetOff);
}

void LightControl::Show(const engine::Ref<engine::SceneObject>& lit) const {
    // Compares each object with the chosen one: for `SetRed`, green goes off, red on and "off"
    // off. This needs three different objects.
    for (const engine::Ref<engine::SceneObject>& state : {_green, _red, _off}) {
        state->SetActive(state == lit);
    }
}

void OlympicLights::Describe(engine::Type<OlympicLights>& type) {
    type.Field("lights", &OlympicLights::_lights);
    type.Method("SetOff", &OlympicLights::SetOff);
    type.Method("SetFirstRed", &OlympicLights::SetFirstRed);
    type.Method("SetSecondRed", &OlympicLights::SetSecondRed);
    type.Method("SetAllGreen", &OlympicLights::SetAllGreen);
}

void OlympicLights::SetOff() {
    for (const engine::Ref<LightControl>& light : _lights) {
        light->SetOff();
    }
}

void OlympicLights::SetAllGreen() {
    for (const engine::Ref<LightControl>& light : _lights) {
        light->SetGreen();
    }
}

// Touches one light and leaves the others, so the first stays red when the second turns red. In a
// row of one, `SetSecondRed` asks for index 1 and nothing happens.
void OlympicLights::SetRed(size_t light) const {
    if (light < _lights.size()) {
        _lights[light]->SetRed();
    }
}

}  // namespace quorrel
