#pragma once

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "game/core/ab_test.h"

namespace quorrel::Menu {

/// Runs one of two authored lists of calls, by whether the player is in a group of the test that a subclass names:
/// when it is created, and whenever that changes.
class ABTestEnabler : public engine::Component {
public:
    static void Describe(engine::Type<ABTestEnabler>& type);

protected:
    virtual ABTest Test() const = 0;
    void OnCreate() override;

private:
    bool IsInGroup() const;
    void Apply(bool enabled);

    ABTestHex _enabledValue = ABTestHex::B;
    engine::Callbacks _onEnable;
    engine::Callbacks _onDisable;
    bool _wasEnabled = false;
};

}  // namespace quorrel::Menu
