#pragma once

#include "game/mission/event_manager.h"

namespace quorrel {

class EnemyIndicator;
namespace Player {
class CameraMovement;
}

namespace RandomMission {

/// Helps the player find what is left to shoot: while they look through the scope during play, it pings the target
/// nearest to the line of sight every few game seconds, and the enemy indicator shows how near that is. It lies idle
/// until the level event of its pattern, and pauses with game time. The indicator may be left to the heads-up
/// display's own, since the in-level screens load apart from the mission's scene.
class SonarPingNearestTarget : public engine::Component {
public:
    static void Describe(engine::Type<SonarPingNearestTarget>& type);

    /// None until the level has a player.
    engine::Ref<Player::CameraMovement> LocalPlayerCamera();
    /// The live hittable or target at the smallest angle off the camera's view; hittables win ties.
    virtual engine::Ref<engine::SceneObject> GetClosestTarget();
    /// In degrees.
    static float AngleFromPlayer(const engine::SceneObject& camera, const engine::SceneObject& target);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void HandleNotifEvent(const EventManager::Event& event);
    void OnSwitchAiming();
    void SetVisible(bool visible) const;
    engine::Ref<EnemyIndicator> Indicator();

    float _pingTimeInitialCooldown = 3;  // game seconds between pings
    float _pingTimeInitial = 0.75f;      // seconds that one ping lasts
    engine::Ref<EnemyIndicator> _enemyIndicator;
    EventManager::Event _triggerEvent;

    float _nextDistancePingUpdate = 0;  // game time
    engine::Ref<Player::CameraMovement> _localPlayerCamera;
};

}  // namespace RandomMission
}  // namespace quorrel
