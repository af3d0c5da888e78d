/*
 * Drives a body along a heading that a routine redraws at random intervals. The routine and the
 * physics step share _moveDirection: the step may overrule it after a hit or outside the volume,
 * and that heading lasts until the next draw. Disable() stops the routine, which also silences the
 * step.
 */
#include "game/world/people/behaviours/wander.h"

#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/world/people/behaviours/steering.h"
#include "game/world/volume.h"

namespace quorrel::Person {

using engine::Vector3;

const engine::Registered<Wander> registered;

void Wander::Describe(engine::Type<Wander>& type) {
    type.Base<Movement>();
    type.Field("moveSpeed", &Wander::_moveSpeed);
    type.Field("acceleration", &Wander::_acceleration);
    type.Field("changeMinTime", &Wander::_changeMinTime);
    type.Field("changeMaxTime", &Wander::_changeMaxTime);
    type.Field("stopChance", &Wander::_stopChance);
    type.Field("rotationSpeed", &Wander::_rotationSpeed);
    type.Field("moveSpace", &Wander::_moveSpace);
}

void Wander::Enable() {
    Movement::Enable();
    if (!_wandering.IsRunning()) {
        _wandering = Start(ChangeDirections());
    }
}

void Wander::Disable() {
    _wandering.Stop();
    _moveDirection = Vector3(0.0f);
}

engine::Routine Wander::ChangeDirections() {
    while (true) {
        // The wait comes before the first draw, so somebody newly enabled stands for that time.
        co_await engine::Seconds(engine::Random::Range(_changeMinTime, _changeMaxTime));
        _moveDirection = engine::Random::Value() < _stopChance ? Vector3(0.0f) : Steering::RandomDirection();
    }
}

void Wander::OnPhysicsStep() {
    if (!_wandering.IsRunning()) {
        return;
    }
    const Vector3 position = Owner().Position();
    if (OnDamageReaction()) {
        _moveDirection = Vector3(0.0f);
    } else if (_moveSpace && !_moveSpace->Contains(position)) {
        // This repeats in each step spent outside, so a random draw cannot lead further away for
        // more than a step.
        _moveDirection = engine::Normalized(Steering::Horizontal(_moveSpace->Center() - position));
    }
    // At a stop the body is not braked here; it is merely no longer driven.
    if (IsDriving()) {
        Steering::Accelerate(Body(), _moveDirection * _moveSpeed, _acceleration);
    }
    Steering::FaceTravel(Body(), _rotationSpeed);
}

}  // namespace quorrel::Person
