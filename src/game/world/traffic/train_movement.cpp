/*
 * Drives a train's bodies along a spline through its waypoints by setting their velocities in
 * every physics step. GeneratePath makes the spline and one Car record for each body, and each car
 * then follows the points with an index of its own. The first body leads: it alone sets off
 * waypoints, counts waiting time and ends the run, while the speed is shared by all. Enable must
 * find or build a path before anything moves.
 */
#include "game/world/traffic/train_movement.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/core/utils/numbers.h"
#include "game/core/utils/scene_objects.h"
#include "game/core/utils/splines.h"

namespace quorrel::Person {
namespace {

using engine::Rigidbody;
using engine::Vector3;
using engine::Time::PhysicsStepSeconds;

const engine::Registered<TrainMovement> registered;

constexpr float ArrivalSeconds = 0.1f;  // at the base speed
constexpr float FinalWaitSeconds = 10;
constexpr float VelocityGain = 100 * PhysicsStepSeconds;

}  // namespace

void TrainMovement::Waypoint::Describe(engine::Type<Waypoint>& type) {
    type.Field("point", &Waypoint::point);
    type.Field("speedMultiplier", &Waypoint::speedMultiplier);
    type.Field("waitTime", &Waypoint::waitTime);
    type.Field("onArrive", &Waypoint::onArrive);
}

void TrainMovement::Describe(engine::Type<TrainMovement>& type) {
    type.Base<Movement>();
    type.Field("moveSpeed", &TrainMovement::_moveSpeed);
    type.Field("acceleration", &TrainMovement::_acceleration);
    type.Field("rotationSpeed", &TrainMovement::_rotationSpeed);
    type.Field("playMode", &TrainMovement::_playMode);
    type.Field("precalculatePath", &TrainMovement::_precalculatePath);
    type.Field("uniformPath", &TrainMovement::_uniformPath);
    type.Field("bodiesToMove", &TrainMovement::_bodiesToMove);
    type.Field("waypoints", &TrainMovement::_waypoints);
    type.Field("onEndPath", &TrainMovement::_onEndPath);
    type.Field("collisionAction", &TrainMovement::_collisionAction);
    type.Method("SetSpeed", &TrainMovement::SetSpeed);
}

void TrainMovement::OnEnable() {
    std::vector<engine::Collider*> colliders;
    for (const Rigidbody* body : _bodiesToMove) {
        for (engine::Collider* collider : body->Owner().GetAllInChildren<engine::Collider>()) {
            // Each collider is paired with those gathered before it, so every pair is covered
            // once: three colliders make three pairs. Without this the train's own bodies could
            // push each other.
            for (engine::Collider* earlier : colliders) {
                collider->Ignore(*earlier);
            }
            colliders.push_back(collider);
        }
    }
}

void TrainMovement::OnStart() {
    if (_precalculatePath) {
        GeneratePath();
    }
}

Vector3 TrainMovement::StartingPoint() const {
    return _bodiesToMove.empty() ? Vector3(0.0f) : _bodiesToMove.front()->Owner().Position();
}

void TrainMovement::GeneratePath() {
    if (_waypoints.size() < 2) {
        return;
    }
    // Whatever point the first waypoint held is replaced, so the path begins where the leading
    // body stands.
    _waypoints.front().point = StartingPoint();
    std::vector<Vector3> controls;
    for (const Waypoint& waypoint : _waypoints) {
        controls.push_back(waypoint.point);
    }
    const float step = VantorUtils::LinearTranfer(_moveSpeed, 1, 15, 0.05f, 0.1f);
    _splinePoints = SplineUtils::GenerateSplinePoints(controls, step, _uniformPath);
    _currentSpeed = _moveSpeed;
    _cars.clear();
    for (Rigidbody* body : _bodiesToMove) {
        // The position is kept for StartOver, which puts the body back there.
        _cars.push_back({body, body->Owner().Position()});
    }
    if (_playMode == PlayMode::Once) {
        // In this mode a wait time set for the last waypoint is overwritten.
        _waypoints.back().waitTime = FinalWaitSeconds;
    }
}

void TrainMovement::Enable() {
    // A path that is not precalculated is built anew on every call, from where the train then
    // stands; a precalculated one is built here only if there is none yet.
    if (!_precalculatePath || _cars.empty()) {
        GeneratePath();
    }
    // The leading car needs a further point to drive to: with 200 points, an index of 199 means it
    // is at the end and the call changes nothing.
    if (_cars.empty() || _cars.front().point + 1 >= _splinePoints.size()) {
        return;
    }
    Movement::Enable();
    for (const Car& car : _cars) {
        car.body->SetKinematic(false);
    }
    // Driving lasts from Enable to Disable. Running also ends with the path, after which the
    // physics step holds the bodies still until StartOver.
    _driving = _running = true;
}

void TrainMovement::Disable() {
    _driving = _running = false;
}

void TrainMovement::OnCollisionHappened() {
    if (_collisionAction.Actions.empty()) {
        return;
    }
    _collisionAction.PerformAction(&Owner());
    for (Rigidbody* body : _bodiesToMove) {
        body->SetVelocity(Vector3(0.0f));
        body->Sleep();
    }
}

void TrainMovement::OnPhysicsStep() {
    if (!_driving) {
        return;
    }
    // By index, since an action may build the path anew.
    for (size_t index = 0; index < _cars.size(); ++index) {
        const Vector3 step = _running ? Advance(_cars[index], index == 0) : Vector3(0.0f);
        Rigidbody& body = *_cars[index].body;
        // The result is the move times acceleration times 100 times the square of the step length:
        // for a step of 0.02 seconds, an acceleration of 25 gives exactly the move. The vertical
        // speed stays the body's own, so it can still fall.
        body.SetVelocity(VantorUtils::SetY(step * _acceleration * VelocityGain, body.Velocity().y));
    }
    // The end action has run by now; if it disabled the train or enabled it again, one of these
    // tests fails and the loop does not restart.
    if (_playMode == PlayMode::Loop && _driving && !_running) {
        StartOver();
    }
}

Vector3 TrainMovement::Advance(Car& car, bool leads) {
    engine::SceneObject& object = car.body->Owner();
    const Vector3 move = engine::Normalized(_splinePoints[car.point] - object.Position()) * _currentSpeed;
    // The car is turned to look across the track, not along it. At speed 0 the product is zero and
    // the rotation is left alone.
    const Vector3 across = engine::Cross(move, engine::Axis::Up);
    if (!engine::Approximately(across, Vector3(0.0f))) {
        object.SetRotation(
            engine::Lerp(object.Rotation(), engine::LookRotation(across), _rotationSpeed * PhysicsStepSeconds));
    }
    const Vector3 step = move * PhysicsStepSeconds;
    const Vector3 next = object.Position() + step;
    if (leads) {
        // Waypoints come before Pace, so one reached now sets the speed in this same step. The
        // leader's own move is already worked out, so the cars behind it feel the change first.
        ReachWaypoints(next);
    }
    Pace(next, leads);
    CheckEnding(car, next, leads);
    return step;
}

void TrainMovement::ReachWaypoints(const Vector3& next) {
    for (size_t index = 0; index < _waypoints.size(); ++index) {
        Waypoint& waypoint = _waypoints[index];
        // The train stays near a waypoint for several steps; remembering the last one that took
        // effect keeps its action from running in each of them.
        if (_effectWaypoint == index || !IsNear(waypoint.point, next)) {
            continue;
        }
        // A wait in progress is not replaced by another waypoint's.
        if (waypoint.waitTime > 0 && !_waitingPoint) {
            _waitingPoint = index;
            _timer = 0;
        }
        waypoint.onArrive.PerformAction(&Owner());
        _effectWaypoint = index;
    }
}

void TrainMovement::Pace(const Vector3& next, bool leads) {
    if (_waitingPoint) {
        const Waypoint& waypoint = _waypoints[*_waitingPoint];
        if (IsNear(waypoint.point, next)) {
            _currentSpeed = 0;
        }
        // Pace runs once for each car, so only the leader may add time, or a longer train would
        // wait less.
        _timer += leads ? PhysicsStepSeconds : 0;
        if (_timer > waypoint.waitTime) {
            // The speed is still 0 here; the leader's next call takes the other branch and sets it
            // again.
            _waitingPoint.reset();
        }
    } else if (leads && _effectWaypoint) {
        // A multiplier of 0.5 on a base speed of 10 gives 5, which holds until another waypoint
        // takes effect.
        _currentSpeed = _waypoints[*_effectWaypoint].speedMultiplier * _moveSpeed;
    }
}

void TrainMovement::CheckEnding(Car& car, const Vector3& next, bool leads) {
    if (!IsNear(_splinePoints[car.point], next)) {
        return;
    }
    // A car moves on by at most one point a step. One behind the leader that reaches the last
    // point just keeps it.
    if (car.point + 1 < _splinePoints.size()) {
        ++car.point;
    } else if (leads) {
        // Cleared before the action runs, so that an action which enables the train again is not
        // undone.
        _running = false;
        for (Rigidbody* body : _bodiesToMove) {
            body->SetVelocity(Vector3(0.0f));
        }
        _onEndPath.PerformAction(&Owner());
    }
}

void TrainMovement::StartOver() {
    for (Car& car : _cars) {
        car.body->Owner().SetPosition(car.startPosition);
        car.point = 0;
    }
    // With both forgotten, the waypoints can take effect again on the new round.
    _waitingPoint.reset();
    _effectWaypoint.reset();
    _running = true;
}

bool TrainMovement::IsNear(const Vector3& point, const Vector3& next) const {
    // The radius depends on the base speed, not the current one: at 10 metres a second it is 1
    // metre, even while the train waits.
    return engine::Distance(point, next) < ArrivalSeconds * _moveSpeed;
}

}  // namespace quorrel::Person
