/*
 * Moves a path point along a sampled curve and pulls the body after it with a spring-like
 * velocity. `GeneratePath` lays the samples, and `Enable` starts or resumes the walk. In each
 * physics step the path point advances first, then waypoints are checked, then waiting sets the
 * speed for the next step, and last the next sample is chosen. Reaching is judged by the path
 * point, not by the body, which may lag behind.
 */
#include "game/world/people/behaviours/follow_path.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/core/utils/numbers.h"
#include "game/core/utils/splines.h"
#include "game/world/people/behaviours/steering.h"

namespace quorrel::Person {
namespace {

using engine::Vector3;

const engine::Registered<FollowPath> registered;

constexpr float ArrivalSeconds = 0.1f;  // A point this near, at the path's speed, is reached.
constexpr float FinalWaitSeconds = 10;
constexpr float SpringGain = 100;

}  // namespace

void FollowPath::Waypoint::Describe(engine::Type<Waypoint>& type) {
    type.Field("point", &Waypoint::point);
    type.Field("speedMultiplier", &Waypoint::speedMultiplier);
    type.Field("waitTime", &Waypoint::waitTime);
    type.Field("onArrive", &Waypoint::onArrive);
}

void FollowPath::Describe(engine::Type<FollowPath>& type) {
    type.Base<Movement>();
    type.Field("moveSpeed", &FollowPath::_moveSpeed);
    type.Field("acceleration", &FollowPath::_acceleration);
    type.Field("rotationSpeed", &FollowPath::_rotationSpeed);
    type.Field("playMode", &FollowPath::_playMode);
    type.Field("precalculatePath", &FollowPath::_precalculatePath);
    type.Field("uniformPath", &FollowPath::_uniformPath);
    type.Field("waypoints", &FollowPath::_waypoints).Required();
    type.Field("onEndPath", &FollowPath::_onEndPath);
    type.Method("SetSpeed", &FollowPath::SetSpeed);
    type.Method("GeneratePath", &FollowPath::GeneratePath);
}

void FollowPath::OnStart() {
    // Skipped if `Enable` has already laid the path, since a second call would send a started walk
    // back to its beginning.
    if (_precalculatePath && _splinePoints.empty()) {
        GeneratePath();
    }
}

void FollowPath::GeneratePath() {
    // Leaves no samples, so `LastSample` is -1 and `Enable` starts nothing.
    if (_waypoints.empty()) {
        return;
    }
    _startPosition = Owner().Position();
    // The waypoints themselves are changed: the first takes the person's place, and in a path
    // played once the last gets the final wait, whatever was set for it.
    _waypoints.front().point = _startPosition;
    if (_playMode == PlayMode::Once) {
        _waypoints.back().waitTime = FinalWaitSeconds;
    }

    std::vector<Vector3> points;
    std::ranges::transform(_waypoints, std::back_inserter(points), &Waypoint::point);
    const float step = VantorUtils::LinearTranfer(_moveSpeed, 1, 15, 0.05f, 0.1f);
    _splinePoints = SplineUtils::GenerateSplinePoints(points, step, _uniformPath);
    _currentPoint = 0;
    _currentSpeed = _moveSpeed;
    // The path point starts where the body is, so there is no pull at first.
    _targetPosition = _startPosition;
    _lookDirection = Owner().Forward();
}

void FollowPath::Enable() {
    // Without precalculation each start lays a new curve from the present place. With it, the
    // samples and the position among them are kept, which is what lets a stopped walk resume.
    if (!_precalculatePath || _splinePoints.empty()) {
        GeneratePath();
    }
    // Not "before the last sample": a straight path heads for that from its first step, and has to resume too.
    if (_currentPoint <= LastSample()) {
        Movement::Enable();
        // Has to follow the base call, because stopping a `GoToClosestPointToPlayer` leaves the
        // body kinematic.
        Body().SetKinematic(false);
        _steering = true;
        _running = true;
    }
}

void FollowPath::Disable() {
    _running = false;
    _steering = false;
}

bool FollowPath::IsReached(const Vector3& point) const {
    // At 2 metres a second, anything within 0.2 metres counts as reached. At speed 0 nothing does,
    // as the comparison is strict.
    return engine::Distance(point, _targetPosition) < _moveSpeed * ArrivalSeconds;
}

void FollowPath::OnPhysicsStep() {
    if (_running) {
        MovePathPoint();
        ReachWaypoints();
        Wait();
        NextSample();
    }
    // Stays on after a path played once has ended, so the body is still drawn to the last place of
    // the path point.
    if (_steering) {
        // With the default acceleration of 2 and a step of 0.02 seconds, a body 0.1 metres behind
        // gets 0.1 * 2 * 0.02 * 100 = 0.4 metres a second. The vertical part is replaced below by
        // the body's own, which leaves falling to physics.
        const Vector3 pull =
            (_targetPosition - Owner().Position()) * _acceleration * engine::Time::Delta() * SpringGain;
        Body().SetAngularVelocity(Vector3(0.0f));
        Body().SetVelocity({pull.x, Body().Velocity().y, pull.z});
    }
}

void FollowPath::MovePathPoint() {
    const float speed = OnDamageReaction() ? 0 : _currentSpeed;
    const Vector3 velocity = engine::Normalized(_splinePoints[_currentPoint] - _targetPosition) * speed;
    _targetPosition += velocity * engine::Time::Delta();
    // While the path point stands or moves straight up or down there is no heading, so the last
    // one is kept.
    if (Steering::Horizontal(velocity) != Vector3(0.0f)) {
        _lookDirection = velocity;
    }
    Steering::TurnTowards(Owner(), _lookDirection, _rotationSpeed);
}

void FollowPath::ReachWaypoints() {
    for (size_t index = 0; index < _waypoints.size(); ++index) {
        Waypoint& waypoint = _waypoints[index];
        // The waypoint in effect is passed over, or its action would run again in each step that
        // the path point spends near it.
        if (!IsReached(waypoint.point) || _effectWaypoint == index) {
            continue;
        }
        // Two waypoints in one place, as at the ends of a closed loop, would otherwise take turns for ever.
        if (_effectWaypoint && *_effectWaypoint > index && IsReached(_waypoints[*_effectWaypoint].point)) {
            continue;
        }
        _effectWaypoint = index;
        // A wait in progress is not replaced by a waypoint reached meanwhile.
        if (waypoint.waitTime > 0 && !_waitingPoint) {
            _waitingPoint = index;
            _timer = 0;
        }
        waypoint.onArrive.PerformAction(&Owner());
    }
}

void FollowPath::Wait() {
    if (_waitingPoint) {
        const Waypoint& waypoint = _waypoints[*_waitingPoint];
        if (IsReached(waypoint.point)) {
            _currentSpeed = 0;
        }
        _timer += engine::Time::Delta();
        if (_timer > waypoint.waitTime) {
            _waitingPoint.reset();
        }
    }
    // Worked out anew in each step outside a wait, so `SetSpeed` takes effect during the walk. A
    // multiplier of 1.5 at speed 2 gives 3 metres a second.
    if (!_waitingPoint && _effectWaypoint) {
        _currentSpeed = _waypoints[*_effectWaypoint].speedMultiplier * _moveSpeed;
    }
}

void FollowPath::NextSample() {
    if (!IsReached(_splinePoints[_currentPoint])) {
        return;
    }
    // Moves on by one sample a step at most. With 5 samples the index runs from 0 to 4; 5 or -1
    // means that an end was passed, so in `PingPong` the end action runs at both ends.
    _currentPoint += _forward ? 1 : -1;
    if (_currentPoint >= 0 && _currentPoint <= LastSample()) {
        return;
    }
    // Where the path ends, before a loop takes the walker back to its start.
    _onEndPath.PerformAction(&Owner());
    switch (_playMode) {
        case PlayMode::PingPong:
            _forward = !_forward;
            _currentPoint = std::clamp(_currentPoint, 0, LastSample());
            break;
        case PlayMode::Loop:
            Owner().SetPosition(_startPosition);
            _currentPoint = 0;
            break;
        case PlayMode::Once:
            // The index stays past the last sample, which is how `Enable` knows that a kept path
            // is finished.
            _running = false;
            Stop();
            break;
    }
}

}  // namespace quorrel::Person
