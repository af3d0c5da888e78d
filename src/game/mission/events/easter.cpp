/*
 * Puts an Easter level's own interface under the "UI Root" and ties its visibility to the level's
 * state. `AddInterface` waits for that root, adds `_customUI` below it and passes the result to
 * the target indicator. From then on the container checks the level in its updates and switches
 * itself off outside sniping. `ActivateCustomUI` brings it back through the reference kept in
 * `_easterUI`.
 */
#include "game/mission/events/easter.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/celebrations.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "widgets/root.h"

namespace quorrel {
namespace {

const engine::Registered<EasterUIContainer, EasterCustomUISetter> registered;

engine::Ref<widgets::Root> InterfaceRoot() {
    for (const engine::Ref<widgets::Root>& root : engine::Scenes::FindAll<widgets::Root>()) {
        if (root->Name() == "UI Root") {
            return root;
        }
    }
    return nullptr;
}

}  // namespace

void EasterUIContainer::Describe(engine::Type<EasterUIContainer>& type) {
    type.Field("distanceIndicator", &EasterUIContainer::_distanceIndicator);
    type.Field("damageIndicator", &EasterUIContainer::_damageIndicator);
}

void EasterUIContainer::OnCreate() {
    if (_distanceIndicator) {
        _distanceIndicator->Owner().SetActive(false);
    }
}

void EasterUIContainer::OnUpdate() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    // With no level controller this counts as not sniping, so the interface hides.
    const bool sniping = level && level->State() == LevelController::LevelState::Sniping;
    if (_damageIndicator) {
        _damageIndicator->Owner().SetActive(sniping);
    }
    // Sniping, then paused, then sniping again leaves it hidden: once inactive, it no longer gets
    // the updates that would run this line.
    Owner().SetActive(sniping);
}

void EasterCustomUISetter::Describe(engine::Type<EasterCustomUISetter>& type) {
    type.Field("customUI", &EasterCustomUISetter::_customUI).Required();
    type.Field("indicator", &EasterCustomUISetter::_indicator).Required();
    type.Method("ActivateCustomUI", &EasterCustomUISetter::ActivateCustomUI);
}

engine::Routine EasterCustomUISetter::AddInterface() {
    co_await engine::EndOfFrame();
    engine::Ref<widgets::Root> root;
    // Looks again each frame, without a time limit. The assignment in the condition means that the
    // loop ends only with a root in hand.
    while (!(root = InterfaceRoot())) {
        co_await engine::NextFrame();
    }
    _easterUI = widgets::AddChild(root->Owner(), *_customUI);
    const engine::Ref<EasterUIContainer> container = _easterUI->Get<EasterUIContainer>();
    // A custom interface without an `EasterUIContainer` is accepted; the indicator then gets no
    // distance display.
    _indicator->SetIndicators(_easterUI, container ? container->DistanceIndicator() : nullptr);
}

void EasterCustomUISetter::ActivateCustomUI() {
    if (_easterUI) {
        _easterUI->SetActive(true);
    }
}

}  // namespace quorrel
