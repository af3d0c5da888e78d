#pragma once

#include "game/world/people/behaviours/movement.h"

namespace quorrel {
class Volume;
}

namespace quorrel::Person {

/// Drifts about in random directions, with stops, and turns back on leaving its volume, if it has one.
class Wander : public Movement {
public:
    static void Describe(engine::Type<Wander>& type);

    void Enable() override;
    void Disable() override;
    bool IsDriving() const override { return _moveDirection != engine::Vector3(0.0f); }

private:
    void OnPhysicsStep() override;
    engine::Routine ChangeDirections();

    float _moveSpeed = 1.5f;  // metres a second
    float _acceleration = 4;
    float _changeMinTime = 1;  // seconds
    float _changeMaxTime = 5;
    float _stopChance = 0.5f;
    float _rotationSpeed = 5;
    engine::Ref<Volume> _moveSpace;

    engine::Vector3 _moveDirection{0.0f};  // along the ground; zero for a stop
    engine::RoutineHandle _wandering;
};

}  // namespace quorrel::Person
