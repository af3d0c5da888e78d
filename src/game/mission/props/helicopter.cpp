/*
 * Brings helicopters down and keeps their doors hanging with them. Contact with a trigger object
 * whose name contains "Rocket" starts the tumbling fall through Uncontroled. A collision, with or
 * without a rocket before it, sets off the explosion and starts a short delayed routine that saves
 * the fire, reports to the listener and destroys the object. The listener counts these reports
 * down and raises its event at the last one. The door runs on its own, following its target's
 * position and heading at each update.
 */
#include "game/mission/props/helicopter.h"

#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/mission/props/uncontroled.h"
#include "game/world/effects/explosion.h"

namespace quorrel {
namespace {

using engine::Vector3;

const engine::Registered<HelicopterListener, Helicopter, HeliDoor> registered;

constexpr float DestructionDelay = 0.25f;  // seconds of game time
constexpr float SnapAngle = 80;            // degrees
// One degree under SnapAngle, so a door that has just been snapped falls into the smoothing branch
// at the next update unless the heading moves on.
constexpr float SnappedLag = 79;           // degrees
constexpr float AlignedSmoothing = 2;      // seconds
constexpr float SmoothingPerDegree = 1.0f / 50.0f;

}  // namespace

void HelicopterListener::Describe(engine::Type<HelicopterListener>& type) {
    type.Field("heliCount", &HelicopterListener::_heliCount);
    type.Method("HelicopterDown", &HelicopterListener::HelicopterDown);
}

void HelicopterListener::HelicopterDown() {
    // Compares the value before the decrement. With two helicopters the first call sees 2 and
    // leaves 1, the second sees 1 and raises the event; later calls see 0 or less and stay silent.
    if (_heliAlive-- == 1) {
        NoHeliAlive();
    }
}

void Helicopter::Describe(engine::Type<Helicopter>& type) {
    type.Field("mission", &Helicopter::_mission);
    type.Field("helicopterListener", &Helicopter::_helicopterListener);
}

void Helicopter::OnCreate() {
    _uncontroled = Get<Mission::Uncontroled>();
    _explosion = Get<Explosion>();
    // If the scene has this object, its listener replaces the one set through the field; otherwise
    // the field's value stays.
    if (const engine::Ref<engine::SceneObject> trigger = engine::Scenes::Find("HelicopterEventTrigger")) {
        _helicopterListener = trigger->Get<HelicopterListener>();
    }
}

void Helicopter::OnTriggerEnter(engine::Collider& other) {
    if (_uncontroled && other.Owner().Name().find("Rocket") != std::string::npos) {
        _uncontroled->Enable();
    }
}

void Helicopter::OnCollisionEnter(const engine::Collision&) {
    if (_explosion) {
        _explosion->Explode();
    }
    // A second contact during the wait must not start the routine again, or the listener would
    // count this helicopter twice.
    if (Enabled() && !_destroying) {
        _destroying = true;
        SetEnabled(false);
        Start(Destruction());
    }
}

engine::Routine Helicopter::Destruction() {
    co_await engine::Seconds(DestructionDelay);
    // Has to happen before the owner is destroyed, since the fire is its child and would go with
    // it.
    if (const engine::Ref<engine::SceneObject> fire = Owner().FindChild("HelicopterExplosion(Clone)")) {
        fire->SetParent(_mission);
    }
    if (_helicopterListener) {
        _helicopterListener->HelicopterDown();
    }
    engine::Destroy(&Owner());
}

void HeliDoor::Describe(engine::Type<HeliDoor>& type) {
    type.Field("target", &HeliDoor::_target).Required();
}

void HeliDoor::OnUpdate() {
    if (!_target) {
        return;
    }
    Owner().SetPosition(_target->Position());
    // Flattened to the horizontal plane, so the aircraft's pitch and roll don't tilt the door.
    const Vector3 heading = engine::ProjectOnPlane(_target->Forward(), engine::Axis::Up);
    const Vector3 forward = Owner().Forward();
    const float lag = engine::Angle(forward, heading);
    // The angle has no sign, so both sides of the heading are tried and the nearer one wins. A lag
    // of 100 degrees jumps to 79 on the same side; a lag of exactly 80 is still smoothed.
    if (lag > SnapAngle) {
        const Vector3 left = engine::AngleAxis(-SnappedLag, engine::Axis::Up) * heading;
        const Vector3 right = engine::AngleAxis(SnappedLag, engine::Axis::Up) * heading;
        const bool leftCloser = engine::Angle(forward, left) <= engine::Angle(forward, right);
        Owner().SetRotation(engine::LookRotation(leftCloser ? left : right));
        return;
    }
    // The further the door lags, the shorter the smoothing time: 2 s when aligned, 1 s at 50
    // degrees, 0.4 s at 80. The snap above keeps it from reaching zero. _velocity carries the
    // motion from one update to the next.
    const Vector3 smoothed = engine::SmoothDamp(forward, heading, _velocity,
                                                AlignedSmoothing - lag * SmoothingPerDegree, engine::Time::Delta());
    Owner().SetRotation(engine::LookRotation(smoothed));
}

}  // namespace quorrel
