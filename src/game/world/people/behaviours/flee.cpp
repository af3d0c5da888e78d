/*
 * Drives a person along a chain of runaway points in two ways. `Flee` steers straight at a place
 * by the present point and brakes once the chain is done, while `FleeAuto` plans a route to the
 * point and lets `OnPathEnd` pick the next. In both, `SetOff` chooses the first point and reports
 * whether there was one.
 */
#include "game/world/people/behaviours/flee.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/world/people/runaway_point.h"
#include "game/world/targets/person_target.h"

namespace quorrel::Person {
namespace {

using engine::Vector3;

const engine::Registered<Flee, FleeAuto> registered;

constexpr float ForcedTurnRate = 10;  // a second

}  // namespace

void Flee::Describe(engine::Type<Flee>& type) {
    type.Base<Runner>();
    type.Field("onEscaped", &Flee::_onArrived);
    type.Method("DisableFlee", &Flee::DisableFlee);
}

Flee::Flee() {
    _runSpeed = {4, 4};
    _waypointThreshold = 2;
    _cautionSpeedThreshold = 0;
}

void Flee::Enable() {
    // The flag only bars a new start; a flight already under way goes on.
    if (!_disabled) {
        Runner::Enable();
    }
}

void Flee::RaiseAlarm() {
    if (PersonTarget* target = Get<PersonTarget>()) {
        target->StartFlee();
    } else {
        Runner::RaiseAlarm();
    }
}

void Flee::DamageHit() {
    // Only the first wound slows.
    _currentInjuryMultiplier = 1;
    Runner::DamageHit();
}

engine::Ref<RunawayPoint> Flee::GetClosestPoint() const {
    const Vector3 position = Owner().Position();
    RunawayPoint* point = RunawayPoint::ClosestTo(position);
    // Skips points that the person has already passed. With points at x = 0, 10 and 20 and the
    // person at 4, the nearest is 0, but 10 * (0 - 4) is negative, so the search moves on; at 10
    // the product is 10 * (10 - 4), and that point is kept. The last point of a chain is taken
    // without the test.
    while (point && point->Next()) {
        const Vector3 place = point->Owner().Position();
        if (engine::Dot(point->Next()->Owner().Position() - place, place - position) >= 0) {
            break;
        }
        point = point->Next();
    }
    return point;
}

bool Flee::SetOff() {
    RunTo(GetClosestPoint());
    return _current != nullptr;
}

void Flee::RunTo(RunawayPoint* point) {
    _current = point;
    if (point) {
        // Chosen once per point, so the goal stays still while the person runs to it.
        _targetPosition = point->RandomPosition();
    }
}

void Flee::Run() {
    if (!_current) {
        Steering::Brake(Body(), _runAcceleration);
        return;
    }
    // Only the horizontal distance counts, so a difference in height cannot keep a point from
    // being reached.
    const Vector3 way = Steering::Horizontal(_targetPosition - Owner().Position());
    RunAlong(way);
    Steering::FaceTravel(Body(), _rotationSpeed);
    if (engine::Magnitude(way) < _waypointThreshold) {
        RunTo(_current->Next());
        // An empty `_current` marks the end of the chain. Later steps leave at the brake above, so
        // the action runs once per flight.
        if (!_current) {
            Stop();
            _onArrived.PerformAction(&Owner());
        }
    }
}

void FleeAuto::Describe(engine::Type<FleeAuto>& type) {
    type.Base<PathRunner>();
    type.Field("onEscaped", &FleeAuto::_onArrived);
    type.Field("deactivateOnEscaped", &FleeAuto::_deactivateOnArrival);
    type.Field("destroyOnEscaped", &FleeAuto::_destroyOnArrival);
    type.Field("reversePath", &FleeAuto::_reversePath);
    type.Field("forceForwardFacing", &FleeAuto::_forceForwardFacing);
    type.Field("fixedRunawayPoint", &FleeAuto::_fixedRunawayPoint);
    type.Method("SetFixedTarget", &FleeAuto::SetFixedTarget);
}

void FleeAuto::SetFixedTarget(RunawayPoint* point) {
    _fixedRunawayPoint = point;
}

bool FleeAuto::SetOff() {
    RunawayPoint* first = _fixedRunawayPoint ? _fixedRunawayPoint : RunawayPoint::ClosestTo(Owner().Position());
    if (first) {
        SetNewWaypoint(*first);
    }
    return first != nullptr;
}

void FleeAuto::SetNewWaypoint(RunawayPoint& point) {
    _currentRunawayPoint = &point;
    // The offset scales with the radius: a point of radius 0 is headed for exactly.
    HeadFor(point.Owner().Position() + Steering::RandomOffset() * point.Radius());
}

// Needs a present point, which `OnPathEnd` checks first. In reverse, the chain ends at the point
// that has no `Previous`.
engine::Ref<RunawayPoint> FleeAuto::CheckPathEnd() const {
    return _reversePath ? _currentRunawayPoint->Previous() : _currentRunawayPoint->Next();
}

void FleeAuto::OnPathEnd() {
    // Without a present point there is no chain to continue, so the run ends without counting as
    // an arrival.
    if (!_currentRunawayPoint) {
        Disable();
    } else if (RunawayPoint* next = CheckPathEnd()) {
        SetNewWaypoint(*next);
    } else {
        Arrive();
    }
}

void FleeAuto::Face(const Vector3& way) {
    if (_forceForwardFacing) {
        Steering::TurnTowards(Owner(), way, ForcedTurnRate);
        // Clears any spin from physics, which would otherwise add to the turn made here.
        Body().SetAngularVelocity(Vector3(0.0f));
    } else {
        PathRunner::Face(way);
    }
}

}  // namespace quorrel::Person
