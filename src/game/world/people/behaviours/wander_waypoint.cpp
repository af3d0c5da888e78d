/*
 * Walks from one linked waypoint to the next, with a pause drawn at the start and at each arrival.
 * StartRunning() finds the nearest waypoint, WalkTo() plans a route to it, and the physics step
 * follows the route until its last corner and then picks the next waypoint. _running stays true
 * through a pause, while the handle in _pause tells the step to brake instead of walk. Random
 * numbers come from the generator of LevelFacts.
 */
#include "game/world/people/behaviours/wander_waypoint.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/level_controller.h"
#include "game/world/level_facts.h"
#include "game/world/people/linked_waypoint.h"

namespace quorrel::Person {
namespace {

using engine::Vector3;

const engine::Registered<WanderWaypoint> registered;

float RandomRange(const VantorUtils::Range& range) {
    return LevelFacts::Random().Range(range.Min, range.Max);
}

}  // namespace

void WanderWaypoint::Describe(engine::Type<WanderWaypoint>& type) {
    type.Base<Movement>();
    type.Field("walkSpeed", &WanderWaypoint::_walkSpeed);
    type.Field("walkAcceleration", &WanderWaypoint::_walkAcceleration);
    type.Field("waypointThreshold", &WanderWaypoint::_waypointThreshold);
    type.Field("rotationSpeed", &WanderWaypoint::_rotationSpeed);
    type.Field("injurySpeedMultiplier", &WanderWaypoint::_injurySpeedMultiplier);
    type.Field("startWaiting", &WanderWaypoint::_startWaiting);
    type.Field("waitChance", &WanderWaypoint::_waitChance);
    type.Field("waitInterval", &WanderWaypoint::_waitInterval);
    type.Field("maxWaypointDistance", &WanderWaypoint::_maxWaypointDistance);
    type.Field("lockedSpeedThreshold", &WanderWaypoint::_lockedSpeedThreshold);
    type.Field("recalculateTime", &WanderWaypoint::_recalculateTime);
    type.Field("waypointsInViewOnly", &WanderWaypoint::_waypointsInViewOnly);
    type.Field("usePlayerSpotWaypointVisibility", &WanderWaypoint::_usePlayerSpotWaypointVisibility);
    type.Method("DelayedEnable", &WanderWaypoint::DelayedEnable);
}

void WanderWaypoint::Enable() {
    if (!_running) {
        StartRunning();
    }
}

void WanderWaypoint::DelayedEnable(float wait) {
    StopToLookAround();
    _pause.Stop();
    _pause = CallAfter(wait, [this] {
        LookAround(false);
        StartRunning();
    });
}

void WanderWaypoint::Disable() {
    _running = false;
    _pause.Stop();
}

void WanderWaypoint::DamageHit() {
    Movement::DamageHit();
    _currentInjuryMultiplier *= _injurySpeedMultiplier;
}

void WanderWaypoint::StartRunning() {
    Movement::Enable();
    _currentWaypoint = GetClosestPoint();
    if (!_currentWaypoint ||
        engine::Distance(_currentWaypoint->Owner().Position(), Owner().Position()) > _maxWaypointDistance) {
        return;
    }
    _running = true;
    _currentWalkSpeed = RandomRange(_walkSpeed);
    // A start with a pause never visits the nearest waypoint, because Waiting() goes on to the one
    // after it.
    if (_startWaiting || DrawsPause()) {
        _pause = Start(Waiting());
    } else {
        WalkTo(_currentWaypoint);
        // Without a path to the first waypoint the walk does not begin, whereas a plan that fails
        // later is tried again.
        _running = _route.HasCorner();
    }
}

engine::Ref<LinkedWaypoint> WanderWaypoint::GetClosestPoint() const {
    const LevelController* controller = LevelController::Instance();
    if (!controller) {
        return nullptr;
    }
    const Vector3 position = Owner().Position();
    return Steering::Nearest(controller->LinkedWaypoints(), [&](const LinkedWaypoint& waypoint) {
        // Squared distances order the waypoints just as true ones do, and save the root. The limit
        // in StartRunning() is in metres and needs the true distance.
        return engine::SqrMagnitude(waypoint.Owner().Position() - position);
    });
}

engine::Ref<LinkedWaypoint> WanderWaypoint::NextWaypoint() const {
    if (!_currentWaypoint) {
        return nullptr;
    }
    // This setting wins over _waypointsInViewOnly when both are on.
    if (_usePlayerSpotWaypointVisibility) {
        return _currentWaypoint->NextUsingIsVisible();
    }
    return _waypointsInViewOnly ? _currentWaypoint->NextInView() : _currentWaypoint->Next();
}

void WanderWaypoint::WalkTo(LinkedWaypoint* waypoint) {
    _currentWaypoint = waypoint;
    _timer = 0;
    // A failed Plan() keeps the old corners, so they are cleared first; otherwise the walker would
    // follow the way to the previous place.
    _route.Clear();
    if (waypoint) {
        _route.Plan(Owner().Position(), waypoint->RandomPosition());
    } else {
        _running = false;
    }
}

void WanderWaypoint::CheckAndRecalculatePath() {
    if (_timer >= _recalculateTime) {
        // The same waypoint is kept, but WalkTo() asks it for a new random position, so the retry
        // may aim at a different spot.
        WalkTo(_currentWaypoint);
    }
}

bool WanderWaypoint::DrawsPause() const {
    // The second test matters for a draw of exactly 0, which would pass the first even with a
    // chance of 0. The number is drawn in either case.
    return RandomRange({0, 1}) <= _waitChance && _waitChance > 0;
}

engine::Routine WanderWaypoint::Waiting() {
    co_await engine::Seconds(RandomRange(_waitInterval));
    // The next waypoint is chosen after the pause, so what is in view is judged at that moment.
    WalkTo(NextWaypoint());
}

void WanderWaypoint::OnPhysicsStep() {
    if (!_running) {
        return;
    }
    if (_pause.IsRunning()) {
        Steering::Brake(Body(), _walkAcceleration);
        return;
    }
    CheckAndRecalculatePath();

    const Vector3 position = Owner().Position();
    const float speed = OnDamageReaction() ? 0 : _currentWalkSpeed * _currentInjuryMultiplier;
    // Aiming at 1.5 with a threshold of 0.5, anything below 0.75 counts as blocked. During a
    // damage reaction the aim is 0, so standing still does not count unless the path is missing
    // too. The timer is not reset by free movement, and speeding up from rest adds to it: about
    // 0.35 s at an acceleration of 2, which a shorter _recalculateTime would take for a blockage.
    if (!_route.HasCorner() || engine::Magnitude(Body().Velocity()) < _lockedSpeedThreshold * speed) {
        _timer += engine::Time::Delta();
    }
    Steering::Accelerate(Body(), engine::Normalized(_route.WayFrom(position)) * speed, _walkAcceleration);
    Steering::FaceTravel(Body(), _rotationSpeed);

    if (_route.Advance(position, _waypointThreshold)) {
        const bool pauses = DrawsPause();
        _currentWalkSpeed = RandomRange(_walkSpeed);
        if (pauses) {
            _pause = Start(Waiting());
        } else {
            WalkTo(NextWaypoint());
        }
    }
}

}  // namespace quorrel::Person
