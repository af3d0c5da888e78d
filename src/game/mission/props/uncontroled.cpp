/*
 * Plays a timed programme of forces on a body once Enable has set it running, and reacts to hits
 * and to coming to rest. Each physics step records the speed, pushes with the forces whose time
 * window is open and advances their timers. The collision handlers then use a recorded speed to
 * judge whether a hit was hard enough. The hit and rest actions run at most once each, guarded by
 * flags that Enable does not reset. Disable only pauses, so timers go on from where they stood.
 */
#include "game/mission/props/uncontroled.h"

#include "engine/physics/collider.h"
#include "engine/scene/type.h"

namespace quorrel::Mission {
namespace {

const engine::Registered<Uncontroled> registered;

constexpr float RestSpeed = 0.1f;            // units a second
constexpr int StepsBeforeSolidCollider = 3;  // physics steps

}  // namespace

void Uncontroled::TimedForce::Describe(engine::Type<TimedForce>& type) {
    type.Field("Force", &TimedForce::Force);
    type.Field("Torque", &TimedForce::Torque);
    type.Field("Friction", &TimedForce::Friction);
    type.Field("Global", &TimedForce::Global);
    type.Field("StartTime", &TimedForce::StartTime);
    type.Field("Duration", &TimedForce::Duration);
    type.Field("ForceMode", &TimedForce::ForceMode);
    type.Field("FeedbackFx", &TimedForce::FeedbackFx);
}

void Uncontroled::Describe(engine::Type<Uncontroled>& type) {
    type.Base<Movement>();
    type.Field("forces", &Uncontroled::_forces);
    type.Field("onCollisionAction", &Uncontroled::_onCollisionAction);
    type.Field("onCollisionFx", &Uncontroled::onCollisionFx);
    type.Field("collisionFxOnce", &Uncontroled::_collisionFxOnce);
    type.Field("onStopAction", &Uncontroled::_onStopAction);
    type.Field("onStopFx", &Uncontroled::onStopFx);
    type.Field("turnColliderOn", &Uncontroled::_turnColliderOn);
    type.Field("collidersToDisable", &Uncontroled::_collidersToDisable);
    type.Field("minSpeedToExplode", &Uncontroled::_minSpeedToExplode);
    type.Field("materialToReplace", &Uncontroled::_materialToReplace);
}

void Uncontroled::OnCreate() {
    Movement::OnCreate();
    // Taken once, with inactive colliders included, so that a force's friction also reaches those
    // switched off at this moment.
    colliders = Owner().GetAllInChildren<engine::Collider>(engine::Inactive::Include);
}

void Uncontroled::Enable() {
    Movement::Enable();
    _running = true;
    const engine::Ref<engine::Collider> own = Get<engine::Collider>();
    // At the first Enable this comes before any push, so a force's Friction later alters the
    // replacement material instead of being overwritten by it.
    if (_materialToReplace && own) {
        own->SetMaterial(*_materialToReplace);
    }
    if (_turnColliderOn) {
        Start(TurnColliderOn());
    }
}

engine::Routine Uncontroled::TurnColliderOn() {
    for (const engine::Ref<engine::Collider>& collider : _collidersToDisable) {
        if (collider) {
            collider->SetEnabled(false);
        }
    }
    // The listed colliders are already off while these steps pass, and only then does the object's
    // own collider turn from trigger to solid. That collider is looked up after the wait, not held
    // across it.
    for (int step = 0; step < StepsBeforeSolidCollider; ++step) {
        co_await engine::PhysicsStep();
    }
    if (const engine::Ref<engine::Collider> own = Get<engine::Collider>()) {
        own->SetTrigger(false);
    }
}

void Uncontroled::OnPhysicsStep() {
    if (!_running) {
        return;
    }
    engine::Rigidbody& body = Body();
    // Keeps the speed from one step before the latest, because the latest may already show the
    // loss from the impact. Samples of 8, 12 and 3 leave _lastSpeed at 3 and _lastSpeed2 at 12, so
    // a hit still qualifies against a minimum of 10.
    _lastSpeed2 = _lastSpeed;
    _lastSpeed = engine::Magnitude(body.Velocity());
    for (TimedForce& force : _forces) {
        // Both ends count, and the timer moves on only after the test. A force with StartTime 0
        // and Duration 0 therefore acts in exactly one step, the first, while its timer is 0.
        if (force.StartTime <= force.Timer && force.Timer <= force.StartTime + force.Duration) {
            Push(force);
        }
        force.Timer += engine::Time::PhysicsStepSeconds;
    }
    // Rest is judged only when onStopFx is set; without it the stop action does not run and
    // Stopped() stays false.
    if (!_stopped && onStopFx && engine::Magnitude(body.Velocity()) < RestSpeed) {
        _stopped = true;
        ShowAttached(*onStopFx);
        _onStopAction.PerformAction(&Owner());
    }
}

void Uncontroled::Push(TimedForce& force) {
    engine::Rigidbody& body = Body();
    if (force.Global) {
        body.AddForce(force.Force, force.ForceMode);
        body.AddTorque(force.Torque, force.ForceMode);
    } else {
        body.AddRelativeForce(force.Force, force.ForceMode);
        body.AddRelativeTorque(force.Torque, force.ForceMode);
    }
    // Zero is a real friction, so a negative value means nothing to apply. A Friction of 0.2 is
    // handed out at the first push and then set to -1, which skips this loop in later steps. The
    // material is read, changed and put back, so its other properties stay as they were.
    if (force.Friction >= 0) {
        for (const engine::Ref<engine::Collider>& collider : colliders) {
            if (collider) {
                engine::PhysicsMaterial material = collider->Material();
                material.friction = force.Friction;
                collider->SetMaterial(material);
            }
        }
        force.Friction = -1;
    }
    if (force.FeedbackFx && !force.FeedbackShowed) {
        ShowAttached(*force.FeedbackFx);
        force.FeedbackShowed = true;
    }
}

// The effect starts at the prop's place and rotation and becomes its child, so it travels with the
// prop.
void Uncontroled::ShowAttached(const engine::SceneObject& effect) const {
    const engine::Ref<engine::SceneObject> shown =
        engine::Instantiate(effect, {.position = Owner().Position(), .rotation = Owner().Rotation()});
    shown->SetParent(&Owner());
}

void Uncontroled::OnCollisionEnter(const engine::Collision& collision) {
    // The repeating kind of effect: one for each qualifying new contact, left loose at the prop's
    // position and not attached to it.
    if (_running && Qualifies() && onCollisionFx && !_collisionFxOnce) {
        engine::Instantiate(*onCollisionFx, {.position = Owner().Position()});
    }
    // Lets the first contact run the once-only steps at once. The stay handler repeats the test,
    // so a contact that began too slowly can still qualify while it lasts.
    OnCollisionStay(collision);
}

void Uncontroled::OnCollisionStay(const engine::Collision&) {
    if (!_running || !Qualifies()) {
        return;
    }
    // The effect and the action have separate flags, so the action still runs when there is no
    // effect or when the effect repeats.
    if (onCollisionFx && _collisionFxOnce && !_collided) {
        _collided = true;
        ShowAttached(*onCollisionFx);
    }
    if (!_collisionActed) {
        _collisionActed = true;
        _onCollisionAction.PerformAction(&Owner());
    }
}

}  // namespace quorrel::Mission
