/*
 * Starts movements on matching level events and keeps them exclusive: the base `Enable` disables
 * the others on the object. Derived classes supply the motion and report through `IsDriving`
 * whether they set the body's speed.
 */
#include "game/world/people/behaviours/movement.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/world/people/behaviours/follow_path.h"

namespace quorrel::Person {

const engine::Registered<Movement> registered;

void Movement::Describe(engine::Type<Movement>& type) {
    type.Field("triggerEvents", &Movement::_triggerEvents);
    type.Field("once", &Movement::_once);
    type.Method("Enable", &Movement::Enable);
    type.Method("Disable", &Movement::Disable);
    type.Method("Stop", &Movement::Stop);
    type.Method("DamageHit", &Movement::DamageHit);
    type.Method("DamageHitEnded", &Movement::DamageHitEnded);
}

void Movement::OnCreate() {
    if (EventManager* events = EventManager::Instance()) {
        events->NotifEvent.Add(this, &Movement::HandleNotifEvent);
    }
}

void Movement::HandleNotifEvent(const EventManager::Event& event) {
    // An event that comes while the component is inactive is lost, not kept for later. `_once`
    // limits starts by events only; a direct call of `Enable` neither checks nor sets
    // `_triggered`.
    if (!IsActiveAndEnabled() || (_once && _triggered)) {
        return;
    }
    if (std::ranges::any_of(_triggerEvents, [&](const auto& pattern) { return pattern.VerifyTo(event); })) {
        _triggered = true;
        Enable();
    }
}

void Movement::Enable() {
    for (Movement* other : Owner().GetAll<Movement>()) {
        // The others are disabled whether or not they were running, so a `Disable` has to cope
        // with a movement that never started.
        if (other != this) {
            other->Disable();
        }
    }
}

void Movement::Stop() {
    Body().SetVelocity(engine::Vector3(0.0f));
}

void Movement::LookAround(bool look) const {
    if (engine::Animator* animator = Owner().GetInChildren<engine::Animator>()) {
        animator->SetBool("LookAround", look);
    }
}

void Movement::StopToLookAround() const {
    LookAround(true);
    if (FollowPath* path = Get<FollowPath>()) {
        // The path stays enabled, but at speed 0 its path point reaches no further samples.
        path->SetSpeed(0);
    }
}

engine::Rigidbody& Movement::Body() {
    if (!_rigidbody) {
        _rigidbody = Get<engine::Rigidbody>();
    }
    return *_rigidbody;
}

}  // namespace quorrel::Person
