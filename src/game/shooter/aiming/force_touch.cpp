/*
 * Tracks a hard press as one on/off state: a touch at or above the threshold starts firing, and
 * one below it ends it.
 */
#include "game/shooter/aiming/force_touch.h"

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/scene/type.h"

namespace quorrel::Game {
namespace {

const engine::Registered<ForceTouch> registered;

}  // namespace

void ForceTouch::Describe(engine::Type<ForceTouch>& type) {
    type.Field("pressureToFire", &ForceTouch::_pressureToFire);
}

bool ForceTouch::IsEnabled() const {
    return _isAbTestOn && engine::Device().feelsTouchPressure;
}

bool ForceTouch::CheckFireDown(const engine::Touch& touch) {
    // The pressure is tested before the exchange, so a light touch leaves _firing alone.
    return IsEnabled() && touch.pressure >= _pressureToFire && !std::exchange(_firing, true);
}

bool ForceTouch::CheckFireUp(const engine::Touch& touch) {
    return IsEnabled() && touch.pressure < _pressureToFire && std::exchange(_firing, false);
}

}  // namespace quorrel::Game
