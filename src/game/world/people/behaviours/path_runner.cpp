/*
 * Follows a planned route and repeats the search when it fails or the person is blocked. `HeadFor`
 * sets the goal and plans at once; `Run` then steers along the route, collects blocked time in
 * `_timer`, and calls `OnPathEnd` when the route is done.
 */
#include "game/world/people/behaviours/path_runner.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"

namespace quorrel::Person {
namespace {

using engine::Vector3;

const engine::Registered<PathRunner> registered;

constexpr float ScatterPerFailure = 0.3f;  // metres

}  // namespace

void PathRunner::Describe(engine::Type<PathRunner>& type) {
    type.Base<Runner>();
    type.Field("lockedSpeedThreshold", &PathRunner::_lockedSpeedThreshold);
    type.Field("recalculateTime", &PathRunner::_recalculateTime);
}

void PathRunner::HeadFor(const Vector3& target) {
    _target = target;
    _failures = 0;
    _route.Clear();
    TryGetPath();
}

bool PathRunner::GetPath() {
    return _route.Plan(Owner().Position(), _target);
}

void PathRunner::TryGetPath() {
    _timer = 0;
    if (GetPath()) {
        _failures = 0;
        return;
    }
    bool failed = true;
    _target = NextTry(_target, _failures, failed);
    // A search that keeps failing stays due, even when the try does not count.
    _failures = failed ? _failures + 1 : std::max(_failures, 1);
}

void PathRunner::CheckAndRecalculatePath() {
    // The timer is cleared only by a search, so separate short blockages add up to one.
    if (_timer >= _recalculateTime) {
        TryGetPath();
    }
}

Vector3 PathRunner::NextTry(const Vector3& target, int failures, bool& /*failed*/) const {
    // The first failure passes 0, so the same place is tried again; the next offsets are scaled by
    // 0.3 and 0.6. They add up, since each try starts from the target of the last.
    return target + Steering::RandomOffset() * (static_cast<float>(failures) * ScatterPerFailure);
}

bool PathRunner::WantsNewPath(float desiredSpeed) {
    // With a threshold of 0.5 and an aim of 4 metres a second, a speed below 2 counts as blocked.
    // When the aim is 0, standing still does not.
    return engine::Magnitude(Body().Velocity()) < _lockedSpeedThreshold * desiredSpeed;
}

void PathRunner::Face(const Vector3& /*way*/) {
    Steering::FaceTravel(Body(), _rotationSpeed);
}

void PathRunner::Run() {
    CheckAndRecalculatePath();
    const Vector3 position = Owner().Position();
    const Vector3 way = _route.WayFrom(position);
    const float desiredSpeed = RunAlong(way);
    if (_failures > 0 || WantsNewPath(desiredSpeed)) {
        _timer += engine::Time::Delta();
    }
    Face(way);
    if (_route.Advance(position, _waypointThreshold)) {
        OnPathEnd();
    }
}

}  // namespace quorrel::Person
