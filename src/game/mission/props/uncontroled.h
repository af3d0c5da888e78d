#pragma once

#include <optional>
#include <vector>

#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/scripting/action.h"
#include "game/world/people/behaviours/movement.h"

namespace engine {
class Collider;
}

namespace quorrel::Mission {

/// Lets go of a prop and makes it tumble: a timed programme of pushes and spins on its body, effects when it hits and
/// when it comes to rest, and steps run at the first hard hit and at rest. The object needs a body and a collider.
class Uncontroled : public Person::Movement {
public:
    /// One push of the programme, counted from the moment of letting go.
    struct TimedForce {
        static void Describe(engine::Type<TimedForce>& type);

        engine::Vector3 Force{0.0f};
        engine::Vector3 Torque{0.0f};
        /// From 0 up, given to every collider once while the force acts.
        float Friction = -1;
        /// World axes, else the body's own.
        bool Global = false;
        float StartTime = 0;  // seconds
        float Duration = 0;   // seconds
        engine::ForceMode ForceMode = engine::ForceMode::Force;
        engine::Ref<engine::SceneObject> FeedbackFx;
        bool FeedbackShowed = false;
        float Timer = 0;  // seconds since letting go
    };

    static void Describe(engine::Type<Uncontroled>& type);

    void Enable() override;
    void Disable() override { _running = false; }
    bool IsDriving() const override { return _running; }

    bool Stopped() const { return _stopped; }

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    engine::Routine TurnColliderOn();
    void Push(TimedForce& force);
    void ShowAttached(const engine::SceneObject& effect) const;
    bool Qualifies() const { return _minSpeedToExplode == 0 || _lastSpeed2 >= _minSpeedToExplode; }

    std::vector<TimedForce> _forces;
    Action _onCollisionAction;
    engine::Ref<engine::SceneObject> onCollisionFx;
    bool _collisionFxOnce = true;
    Action _onStopAction;
    engine::Ref<engine::SceneObject> onStopFx;
    bool _turnColliderOn = false;
    std::vector<engine::Ref<engine::Collider>> _collidersToDisable;
    float _minSpeedToExplode = 0;  // units a second
    std::optional<engine::PhysicsMaterial> _materialToReplace;

    std::vector<engine::Ref<engine::Collider>> colliders;
    bool _running = false;
    bool _stopped = false;
    bool _collided = false;
    bool _collisionActed = false;
    float _lastSpeed = 0;
    float _lastSpeed2 = 0;
};

}  // namespace quorrel::Mission
