/*
 * Runs one callback list at creation and the other when membership flips; `_wasEnabled` holds the
 * last applied answer, so a change signal that leaves it the same runs nothing.
 */
#include "game/services/ab_tests/ab_test_enabler.h"

#include "engine/scene/type.h"
#include "game/core/app.h"

namespace quorrel::Menu {

const engine::Registered<ABTestEnabler> registered;

void ABTestEnabler::Describe(engine::Type<ABTestEnabler>& type) {
    type.Field("enabledValue", &ABTestEnabler::_enabledValue);
    type.Field("onEnable", &ABTestEnabler::_onEnable);
    type.Field("onDisable", &ABTestEnabler::_onDisable);
}

void ABTestEnabler::OnCreate() {
    // Applied without a comparison, since `_wasEnabled` starts as false and would hide a first
    // answer of false.
    Apply(IsInGroup());
    App::OnABTestsChanged.Add(this, [this] {
        if (IsInGroup() != _wasEnabled) {
            Apply(!_wasEnabled);
        }
    });
}

bool ABTestEnabler::IsInGroup() const {
    return App::GetABTestGroup(Test()) == static_cast<int>(_enabledValue);
}

void ABTestEnabler::Apply(bool enabled) {
    _wasEnabled = enabled;
    (enabled ? _onEnable : _onDisable)();
}

}  // namespace quorrel::Menu
