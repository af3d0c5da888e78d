#pragma once

#include "engine/scene/component.h"
#include "game/world/targets/target_warning.h"

namespace quorrel {

/// Makes an object a target of the mission. It counts as eliminated on the message "OnKill" alone, which a `Hitable`
/// has to send from its `onDestroyed` action.
class HitableTarget : public engine::Component {
public:
    static void Describe(engine::Type<HitableTarget>& type);

    /// Shows the gravest warning for it.
    void SetCautionToMax();

private:
    void OnStart() override;
    void OnDisable() override { _warning.Remove(); }
    void OnDestroy() override;
    void OnKill();
    bool Reports() const;

    bool _isObjective = false;
    TargetWarning _warning{*this};
};

}  // namespace quorrel
