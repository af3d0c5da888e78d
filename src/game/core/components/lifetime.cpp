/*
 * Ends or switches objects by time and by their enabled state. TimedDestroy waits in a routine,
 * DestroyObj counts down in its updates, and OnEnableOnDisable passes state changes on to authored
 * calls.
 */
#include "game/core/components/lifetime.h"

#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<TimedDestroy, DestroyObj, OnEnableOnDisable> registered;

void TimedDestroy::Describe(engine::Type<TimedDestroy>& type) {
    type.Field("time", &TimedDestroy::_time);
    type.Field("deactivate", &TimedDestroy::_deactivate);
}

engine::Routine TimedDestroy::Timer() {
    co_await engine::Seconds(_time);
    if (_deactivate) {
        Owner().SetActive(false);
    } else {
        engine::Destroy(&Owner());
    }
}

void DestroyObj::Describe(engine::Type<DestroyObj>& type) {
    type.Field("timer", &DestroyObj::timer);
}

void DestroyObj::OnUpdate() {
    // The remainder survives a disabling: of 0.5 s, 0.2 s spent enabled leaves 0.3 s for the next
    // time. TimedDestroy starts over instead.
    timer -= engine::Time::Delta();
    if (timer <= 0.0f) {
        engine::Destroy(&Owner());
    }
}

void OnEnableOnDisable::Describe(engine::Type<OnEnableOnDisable>& type) {
    type.Field("onEnable", &OnEnableOnDisable::onEnable);
    type.Field("onDisable", &OnEnableOnDisable::onDisable);
    type.Field("activateAsMyself", &OnEnableOnDisable::activateAsMyself);
    type.Field("neverAsMyself", &OnEnableOnDisable::neverAsMyself);
}

void OnEnableOnDisable::OnEnable() {
    // The opposite calls are switched off before the matching ones come on. OnDisable runs the
    // same three steps in reverse.
    neverAsMyself(false);
    activateAsMyself(true);
    onEnable();
}

void OnEnableOnDisable::OnDisable() {
    onDisable();
    activateAsMyself(false);
    neverAsMyself(true);
}

}  // namespace quorrel
