/*
 * Moves a car from node to node by writing its position and rotation every frame. SetPath draws
 * its speed and places it, then OnUpdate picks the next node and steers. The forward sensor only
 * changes the target speed and the rate of approach to it, which Steer uses until DriveOn resets
 * them. At the end of a road, or after standing too long, TryTeleport brings the car in again,
 * waiting if the chosen entry was used a moment ago.
 */
#include "game/world/traffic/np_car_path_agent.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/core/utils/scene_objects.h"
#include "game/world/traffic/car_looks.h"
#include "game/world/traffic/np_car_path.h"
#include "game/world/traffic/traffic_random.h"

namespace quorrel {
namespace {

using engine::Vector3;

const engine::Registered<NPCarPathAgent> registered;

constexpr int MaxNodeDraws = 52;
constexpr float ReachSeconds = 0.5f;
constexpr float MinReachMetres = 0.5f;
constexpr float StandstillSpeed = 0.01f;  // metres a second
constexpr float FollowingShare = 0.8f;    // of the speed of what is ahead
constexpr float BrakingForPeople = 2;

/// The body of a car like this one is moved by position, and so has no velocity to read.
Vector3 VelocityOf(const engine::Collider& collider) {
    if (const NPCarPathAgent* car = collider.BodyObject().Get<NPCarPathAgent>()) {
        return car->Velocity();
    }
    const engine::Rigidbody* body = collider.AttachedBody();
    return body ? body->Velocity() : Vector3(0.0f);
}

}  // namespace

void NPCarPathAgent::Describe(engine::Type<NPCarPathAgent>& type) {
    type.Field("moveSpeed", &NPCarPathAgent::_moveSpeed);
    type.Field("rotationSpeed", &NPCarPathAgent::_rotationSpeed);
    type.Field("acceleration", &NPCarPathAgent::_acceleration);
    type.Field("modelOffset", &NPCarPathAgent::_modelOffset);
    type.Field("lockedRespawnTime", &NPCarPathAgent::_lockedRespawnTime);
    type.Field("models", &NPCarPathAgent::_models);
    type.Field("debug", &NPCarPathAgent::_debug);
}

void NPCarPathAgent::SetPath(NPCarPath& path) {
    _path = &path;
    Init();
}

void NPCarPathAgent::Init() {
    _selectedSpeed = _targetSpeed = Traffic::Dice().Range(_moveSpeed.Min, _moveSpeed.Max);
    Traffic::DressCar(Owner(), _models, _modelOffset);
    _currentNode = _path->RandomNode();
    // The first draw is made before the loop, so the car gets at most 52 draws in all before it is
    // given up.
    for (int draws = 1; _currentNode->IsOnCoolDown(); ++draws) {
        if (draws == MaxNodeDraws) {
            engine::Destroy(&Owner());
            break;
        }
        _currentNode = _path->RandomNode();
    }
    PlaceOnNode();
}

void NPCarPathAgent::OnUpdate() {
    if (!_currentNode) {
        return;
    }
    const Vector3 way = _currentNode->Owner().Position() - Owner().Position();
    // A node counts as reached half a second ahead: 5 metres away at 10 metres a second, but never
    // less than 0.5 metres, so that a slow car gets there too.
    if (engine::Magnitude(way) < std::max(ReachSeconds * engine::Magnitude(_velocity), MinReachMetres)) {
        if (_currentNode->IsEndNode()) {
            TryTeleport();
            return;
        }
        _currentNode = _currentNode->RandomNext();
    }
    // The way was measured before a new node was picked, so this frame still steers for the old
    // one.
    Steer(way);

    // Only an unbroken standstill adds up; one frame of movement puts the timer back to 0.
    _respawnTimer = engine::Magnitude(_velocity) < StandstillSpeed ? _respawnTimer + engine::Time::Delta() : 0;
    if (_respawnTimer > _lockedRespawnTime) {
        TryTeleport();
    }
}

void NPCarPathAgent::Steer(const Vector3& way) {
    const float delta = engine::Time::Delta();
    const Vector3 wanted = engine::Normalized(way) * _targetSpeed;
    // The share of the difference made up in a frame is acceleration times multiplier times delta:
    // with 2, 1 and 0.02 it is 0.04, and 0.08 when braking for people. Height is left out of the
    // blend, and the line below puts the old vertical speed back.
    const Vector3 level =
        VantorUtils::SetY(engine::Lerp(_velocity, wanted, _acceleration * _accelerationMultiplier * delta), 0);
    _velocity = VantorUtils::SetY(level, _velocity.y);
    // Read before turning, which leaves the position as it is but the pose to be worked out again.
    const Vector3 position = Owner().Position();
    // A zero vector gives no direction to look in, so a standing car keeps its rotation.
    if (!engine::Approximately(level, Vector3(0.0f))) {
        // Turning grows with speed, so a car swings round only as fast as it drives.
        const float turn = _rotationSpeed * engine::Magnitude(_velocity) * delta;
        Owner().SetRotation(engine::Lerp(Owner().Rotation(), engine::LookRotation(level), turn));
    }
    Owner().SetPosition(position + _velocity * delta);
}

void NPCarPathAgent::OnForwardTriggerStay(engine::Collider& other) {
    // Somebody's field of view is no obstacle.
    if (other.IsTrigger()) {
        return;
    }
    // Only the part of the obstacle's speed along this car's axis counts: one driving ahead at 10
    // metres a second gives 8, and one crossing at a right angle gives 0.
    _targetSpeed = FollowingShare * std::abs(engine::Dot(VelocityOf(other), Owner().Forward()));
    _accelerationMultiplier = other.BodyObject().Tag() == "Person" ? BrakingForPeople : 1;
    if (_debug) {
        engine::Log::Info("trigger: {}", other.Name());
    }
}

void NPCarPathAgent::DriveOn() {
    _targetSpeed = _selectedSpeed;
    _accelerationMultiplier = 1;
}

void NPCarPathAgent::TryTeleport() {
    // The entry is chosen once, here; both the wait and the teleport then use this same node.
    _currentNode = _path->RandomEntryNode();
    if (_currentNode->IsOnCoolDown()) {
        // The path runs it, since an inactive car runs nothing.
        _path->Start(SpawnWait());
    } else {
        Teleport();
    }
}

engine::Routine NPCarPathAgent::SpawnWait() {
    // The routine belongs to the path and can outlive the car, so after each wait this reference
    // is tested before any member is touched.
    const engine::Ref<NPCarPathAgent> self = this;
    Owner().SetActive(false);
    while (self && _currentNode->IsOnCoolDown()) {
        co_await engine::NextFrame();
    }
    if (self) {
        Owner().SetActive(true);
        // Placing the car starts the node's cool-down again, so others waiting for the same entry
        // come in one by one.
        Teleport();
    }
}

void NPCarPathAgent::Teleport() {
    PlaceOnNode();
    // Forward has length 1, so the car enters at 1 metre a second and speeds up from there.
    _velocity = _currentNode->Forward();
    _respawnTimer = 0;
    // No exit is reported to an inactive car, nor for an obstacle that was destroyed.
    DriveOn();
}

void NPCarPathAgent::PlaceOnNode() {
    Owner().SetPosition(_currentNode->Owner().Position());
    Owner().SetRotation(engine::LookRotation(_currentNode->Forward()));
    _currentNode->SetCoolDown();
}

}  // namespace quorrel
