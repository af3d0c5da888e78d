#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// The dot where the shot will land: red with a hint to aim, or green with a hint to shoot.
class AimHelper : public engine::Component {
public:
    static void Describe(engine::Type<AimHelper>& type);
    /// Shows or hides a hint, whose tweeners start again when it is shown.
    static void ShowHint(engine::SceneObject& hint, bool show);

    void SetTargetInAim(bool inAim);

private:
    void OnCreate() override { ShowState(); }
    void ShowState() const;

    engine::Ref<engine::SceneObject> _redDot;
    engine::Ref<engine::SceneObject> _greenDot;
    engine::Ref<engine::SceneObject> _aimHint;
    engine::Ref<engine::SceneObject> _shootHint;
    bool _lastAimState = false;
};

}  // namespace quorrel
