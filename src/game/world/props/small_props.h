// Small props of special missions: a football and its goalkeeper, a machine that blows up, a gun that turns to the
// player, a blocker that faces the view, and the switch that keeps bombers whole in one test group.
#pragma once

#include "game/core/utils/ranges.h"
#include "game/world/targets/hitable.h"

namespace quorrel {

/// A ball that a shot kicks away from where it was hit, lifted toward the height of the goal's crossbar. It never
/// breaks. It needs a rigid body.
class SoccerBall final : public Hitable {
public:
    static void Describe(engine::Type<SoccerBall>& type);

    void Takehit(double damage, const engine::Vector3& hitPoint, const engine::Vector3& hitNormal,
                 const engine::Vector3& hitDirection) override;

private:
    /// The height that a kick lifts the ball toward, in metres, and how strongly a metre below it lifts.
    static constexpr float AimHeight = 6;
    static constexpr float LiftPerMetre = 0.05f;

    VantorUtils::Range _speed;  // force
};

/// Sends back any ball that touches it, over its own back.
class Goalie final : public engine::Component {
private:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

/// Swaps the machine for its wreck.
class MachineExplosion final : public engine::Component {
public:
    static void Describe(engine::Type<MachineExplosion>& type);

    void Explode();

private:
    engine::Ref<engine::SceneObject> _feedbackInstance;
};

/// Keeps a gun turned to its target once it has one: the player, after `TargetPlayer`.
class MachineTargetLooker final : public engine::Component {
public:
    static void Describe(engine::Type<MachineTargetLooker>& type);

    void TargetPlayer();

private:
    void OnUpdate() override;

    engine::Ref<engine::SceneObject> _machineGun;
    engine::Ref<engine::SceneObject> _target;
};

/// Turns with the player's aiming camera, so that it always faces the view square on.
class DistanceBlocker final : public engine::Component {
private:
    void OnStart() override { FindCamera(); }
    void OnUpdate() override;
    void FindCamera();

    engine::Ref<engine::SceneObject> _playerCamera;
};

/// Switches off the collider on its object, so that a bomber cannot go off, in the ordinary and special levels of
/// the players in the test group that asks for it.
class DontExplodeBombermanOnABTest final : public engine::Component {
private:
    void OnStart() override;
};

}  // namespace quorrel
