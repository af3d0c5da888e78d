/*
 * Drives a car along a straight line by setting its rigid body's velocity. Move aims at the target
 * and sets the speed once, and a routine then checks ten times a second whether the car has passed
 * the target or follows another. Break, BreakTo and collisions change the velocity in between, and
 * Move restores both course and speed.
 */
#include "game/world/traffic/np_car.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/world/quality/quality.h"
#include "game/world/traffic/car_looks.h"
#include "game/world/traffic/traffic_random.h"

namespace quorrel {
namespace {

using engine::Vector3;

const engine::Registered<NPCar> registered;

constexpr float FirstCheckSeconds = 0.2f;
constexpr float CheckSeconds = 0.1f;
constexpr float LookAheadMetres = 7;

}  // namespace

void NPCar::Describe(engine::Type<NPCar>& type) {
    type.Field("target", &NPCar::_target).Required();
    type.Field("start", &NPCar::_start);
    type.Field("moveSpeed", &NPCar::_moveSpeed);
    type.Field("models", &NPCar::_models);
    type.Field("IsBreaking", &NPCar::IsBreaking);
    type.Method("Move", &NPCar::Move);
    type.Method("Break", &NPCar::Break);
    type.Method("BreakTo", &NPCar::BreakTo);
}

void NPCar::OnCreate() {
    // The draw is a whole number from 0 to 99, so a setting of 99 or more keeps every car.
    if (Traffic::Dice().Range(0, 100) > App::Quality()->CarShowPercent()) {
        engine::Destroy(&Owner());
        return;
    }
    _rigidBody = Get<engine::Rigidbody>();
    _preferedSpeed = _moveSpeed + Traffic::Dice().Value();
}

void NPCar::OnStart() {
    _endPos = _target->Position();
    if (_start) {
        _startPos = _start->Position();
    }
    Traffic::DressCar(Owner(), _models);
    Move();
    Start(CheckMovingToTarget());
}

void NPCar::Move() {
    IsBreaking(false);
    _rigidBody->SetAngularVelocity(Vector3(0.0f));
    _direction = engine::Normalized(_endPos - Owner().Position());
    Owner().SetRotation(engine::LookRotation(_direction));
    _rigidBody->SetVelocity(_direction * _moveSpeed);
}

void NPCar::Break() {
    IsBreaking(true);
    _rigidBody->SetAngularVelocity(Vector3(0.0f));
    _rigidBody->SetVelocity(Vector3(0.0f));
}

engine::Routine NPCar::BreakTo(float speed) {
    IsBreaking(true);
    // Each frame blends from the velocity the body has by then, not from the one it began with, so
    // the change is quicker than a straight line: at 0.5 seconds it covers half of what is still
    // left.
    for (float elapsed = 0; elapsed < 1; elapsed += engine::Time::Delta()) {
        _rigidBody->SetVelocity(engine::Lerp(_rigidBody->Velocity(), _direction * speed, elapsed));
        co_await engine::NextFrame();
    }
    IsBreaking(false);
}

engine::Routine NPCar::CheckMovingToTarget() {
    co_await engine::Seconds(FirstCheckSeconds);
    while (true) {
        // The product turns negative once the target lies behind: heading along +x for x = 100, a
        // car at x = 101 gets -1 and jumps back.
        if (engine::Dot(_direction, _endPos - Owner().Position()) < 0) {
            Owner().SetPosition(_startPos);
            _moveSpeed = _preferedSpeed;
            Break();
            // Move must follow the jump, since it takes the direction from the car's present
            // position and the speed from the field set above.
            Move();
        }
        KeepDistance();
        co_await engine::Seconds(CheckSeconds);
    }
}

void NPCar::KeepDistance() {
    // The ray starts above the car's origin, and only an object that itself carries an NPCar slows
    // this one.
    const auto hit =
        engine::Physics::Raycast({Owner().Position() + engine::Axis::Up, Owner().Forward()}, LookAheadMetres);
    if (const NPCar* ahead = hit ? hit->object->Get<NPCar>() : nullptr) {
        Start(BreakTo(ahead->_moveSpeed - Traffic::Dice().Value()));
    }
}

void NPCar::OnCollisionEnter(const engine::Collision& collision) {
    const std::string& tag = collision.object->Tag();
    // Until OnStart has run there is no direction to drive in, and touching the road is no bump.
    if (!HasStarted() || tag == "Road" || tag == "Ground") {
        return;
    }
    Break();
    // Positive means that the other object is ahead, so the car waits 1, 2 or 3 seconds for it to
    // clear; if it is beside or behind, the car drives on at once.
    if (engine::Dot(collision.object->Position() - Owner().Position(), _direction) > 0) {
        CallAfter(static_cast<float>(Traffic::Dice().Range(1, 4)), [this] { Move(); });
    } else {
        Move();
    }
}

}  // namespace quorrel
