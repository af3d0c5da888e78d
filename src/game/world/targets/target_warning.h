#pragma once

#include "engine/scene/component.h"
#include "game/shooter/hud/hud_warnings.h"

namespace quorrel {

/// One target's entry among the warnings of the heads-up display. Without a display it shows nothing.
class TargetWarning {
public:
    explicit TargetWarning(const engine::Component& target) : _target(target) {}

    void Show(HUDWarnings::WarningType type);
    void Remove() const;

private:
    const engine::Component& _target;
    engine::Ref<HUDWarnings> _warnings;
};

}  // namespace quorrel
