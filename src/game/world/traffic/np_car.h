#pragma once

#include <vector>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

namespace quorrel {

/// A car with a body that drives straight to its target, jumps back to its start, and so on for ever. It slows behind
/// its like and stops after a bump. The lower qualities do without some of them.
class NPCar : public engine::Component {
public:
    static void Describe(engine::Type<NPCar>& type);

    /// Raised with true when the car brakes, and with false when it drives on.
    engine::Callbacks IsBreaking;

    /// Heads for the target at cruising speed.
    void Move();
    /// Stands still until the next `Move`.
    void Break();
    /// Eases to that speed over a second, and keeps it until the next `Move`.
    engine::Routine BreakTo(float speed);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Routine CheckMovingToTarget();
    void KeepDistance();

    engine::Ref<engine::SceneObject> _target;
    engine::Ref<engine::SceneObject> _start;  // If none, the world's origin.
    float _moveSpeed = 5;                     // metres a second
    std::vector<engine::Ref<engine::SceneObject>> _models;

    float _preferedSpeed = 0;  // from the second run on
    engine::Vector3 _endPos{0.0f};
    engine::Vector3 _startPos{0.0f};
    engine::Vector3 _direction{0.0f};
    engine::Ref<engine::Rigidbody> _rigidBody;
};

}  // namespace quorrel
