/*
 * Steers bodies by moving velocity and rotation a share of the way to a goal in each step, and
 * follows a path corner by corner. A Route is planned, asked for the way to its present corner,
 * and advanced as the walker comes near.
 */
#include "game/world/people/behaviours/steering.h"

#include "engine/base/random.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/rigidbody.h"

namespace quorrel::Steering {
namespace {

using engine::Vector3;

/// Below this many metres a second, a body's velocity is noise and gives no direction.
constexpr float LeastTravelSpeed = 0.05f;

}  // namespace

Vector3 RandomOffset() {
    const engine::Vector2 offset = engine::Random::InsideUnitCircle();
    return {offset.x, 0, offset.y};
}

Vector3 RandomDirection() {
    return engine::Normalized(RandomOffset());
}

void Accelerate(engine::Rigidbody& body, const Vector3& desired, float rate) {
    // With a rate of 3 and a step of 0.02 s, 6 percent of the difference goes: from rest towards
    // 4, the first step gives 0.24.
    body.SetVelocity(engine::Lerp(body.Velocity(), desired, rate * engine::Time::Delta()));
}

void Brake(engine::Rigidbody& body, float rate) {
    // The present fall speed is made the goal, since a zero there would slow the fall as well.
    Accelerate(body, {0, body.Velocity().y, 0}, rate);
}

void TurnTowards(engine::SceneObject& object, const Vector3& direction, float rate) {
    // Flattening keeps the object upright, and a zero vector would give LookRotation() no
    // direction.
    if (const Vector3 level = Horizontal(direction); !engine::Approximately(level, Vector3(0.0f))) {
        object.SetRotation(engine::Lerp(object.Rotation(), engine::LookRotation(level), rate * engine::Time::Delta()));
    }
}

void FaceTravel(engine::Rigidbody& body, float rate) {
    if (engine::Magnitude(Horizontal(body.Velocity())) > LeastTravelSpeed) {
        TurnTowards(body.Owner(), body.Velocity(), rate);
    }
}

bool Route::Plan(const Vector3& from, const Vector3& to) {
    std::optional<engine::NavPath> path = engine::Navigation::FindPath(from, to);
    if (!path) {
        return false;
    }
    _corners = std::move(path->corners);
    _currentPoint = 0;
    return true;
}

Vector3 Route::WayFrom(const Vector3& position) const {
    return HasCorner() ? Horizontal(_corners[_currentPoint] - position) : Vector3(0.0f);
}

bool Route::Advance(const Vector3& position, float threshold) {
    if (!HasCorner() || engine::Magnitude(WayFrom(position)) >= threshold) {
        return false;
    }
    ++_currentPoint;
    // True comes once: with three corners the index goes from 2 to 3 here, and the next call stops
    // at the test above.
    return !HasCorner();
}

}  // namespace quorrel::Steering
