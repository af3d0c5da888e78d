/*
 * Takes a person from standing to running: a speed is drawn, a look round follows if a wait is
 * set, then the alarm is raised and the derived class picks a goal. The answer of SetOff() becomes
 * _running, which lets physics steps through to Run(). RunAlong() and Arrive() are the pieces
 * offered to derived classes for the run and its end.
 */
#include "game/world/people/behaviours/runner.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/world/people/behaviours/steering.h"
#include "game/world/people/people_shouting.h"
#include "game/world/people/person.h"
#include "game/world/targets/person_target.h"

namespace quorrel::Person {

const engine::Registered<Runner> registered;

void Runner::Describe(engine::Type<Runner>& type) {
    type.Base<Movement>();
    type.Field("runSpeed", &Runner::_runSpeed);
    type.Field("runAcceleration", &Runner::_runAcceleration);
    type.Field("waypointThreshold", &Runner::_waypointThreshold);
    type.Field("rotationSpeed", &Runner::_rotationSpeed);
    type.Field("injurySpeedMultiplier", &Runner::_injurySpeedMultiplier);
    type.Field("cautionSpeedThreshold", &Runner::_cautionSpeedThreshold);
    type.Field("waitTime", &Runner::_waitTime);
    type.Method("SetSpeed", &Runner::SetSpeed);
}

void Runner::Enable() {
    if (_running) {
        _currentRunSpeed = _runSpeed.RandomValue();
    } else {
        Begin();
    }
}

// The speed is drawn first because AlarmTarget() compares it with the threshold during the start.
// A second call during the wait draws again but starts no second routine.
void Runner::Begin() {
    _currentRunSpeed = _runSpeed.RandomValue();
    if (_waitTime == 0) {
        StartRunning();
    } else if (!_delaying.IsRunning()) {
        _delaying = Start(DelayedEnable());
    }
}

engine::Routine Runner::DelayedEnable() {
    StopToLookAround();
    co_await engine::Seconds(_waitTime);
    // The dead do not set off, though their routines go on.
    if (Enabled()) {
        StartRunning();
    }
}

void Runner::StartRunning() {
    Movement::Enable();
    RaiseAlarm();
    LookAround(false);
    _running = SetOff();
}

void Runner::RaiseAlarm() {
    if (Get<PersonTarget>()) {
        AlarmTarget();
    } else if (Get<Person>() && PeopleShouting::IsValid()) {
        PeopleShouting::Instance()->Shout();
    }
}

void Runner::AlarmTarget() {
    PersonTarget* target = Get<PersonTarget>();
    // Wounds do not count here, since the speed is compared without the injury multiplier. With a
    // threshold of 3, SetSpeed(2) leaves the flag clear, and a later SetSpeed(4) can still raise
    // the alarm.
    if (target && !_cautionThrowed && _currentRunSpeed >= _cautionSpeedThreshold) {
        _cautionThrowed = true;
        target->StartFlee();
    }
}

void Runner::SetSpeed(float speed) {
    _currentRunSpeed = speed;
    AlarmTarget();
}

void Runner::DamageHit() {
    Movement::DamageHit();
    // Hits compound: at 0.6 each, two leave 0.36, so a run of 4 drops to 1.44.
    _currentInjuryMultiplier *= _injurySpeedMultiplier;
}

void Runner::OnPhysicsStep() {
    if (_delaying.IsRunning()) {
        Steering::Brake(Body(), _runAcceleration);
    }
    if (_running) {
        Run();
    }
}

float Runner::RunAlong(const engine::Vector3& way) {
    // During a damage reaction the aim is zero, so the body is slowed at the same rate at which it
    // speeds up.
    const float speed = OnDamageReaction() ? 0 : _currentRunSpeed * _currentInjuryMultiplier;
    const engine::Vector3 desired = engine::Normalized(way) * speed;
    Steering::Accelerate(Body(), desired, _runAcceleration);
    return engine::Magnitude(desired);
}

void Runner::Arrive() {
    Stop();
    // The action comes before the owner is switched off or destroyed, so it still gets an active
    // object.
    _onArrived.PerformAction(&Owner());
    if (_deactivateOnArrival) {
        Owner().SetActive(false);
    }
    if (_destroyOnArrival) {
        engine::Destroy(&Owner());
    }
    Disable();
}

}  // namespace quorrel::Person
