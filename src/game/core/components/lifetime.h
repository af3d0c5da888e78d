#pragma once

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace quorrel {

/// Destroys or deactivates its object some game time after each time that it is enabled.
class TimedDestroy : public engine::Component {
public:
    static void Describe(engine::Type<TimedDestroy>& type);

private:
    void OnEnable() override { Start(Timer()); }
    void OnDisable() override { StopAllRoutines(); }
    engine::Routine Timer();

    float _time = 0.0f;  // seconds
    bool _deactivate = false;
};

/// Destroys its object once it has been enabled for `timer` seconds of game time in all.
class DestroyObj : public engine::Component {
public:
    static void Describe(engine::Type<DestroyObj>& type);

    float timer = 0.5f;

private:
    void OnUpdate() override;
};

/// Runs authored calls when it is enabled and disabled. The calls of `activateAsMyself` are given whether it is now
/// enabled, and those of `neverAsMyself` the opposite, in place of the flag that they are written `with`.
class OnEnableOnDisable : public engine::Component {
public:
    static void Describe(engine::Type<OnEnableOnDisable>& type);

    engine::Callbacks onEnable;
    engine::Callbacks onDisable;
    engine::Callbacks activateAsMyself;
    engine::Callbacks neverAsMyself;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quorrel
