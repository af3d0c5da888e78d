/*
 * Turns the player's aim into a series of pings towards whatever lies nearest the line of sight.
 * The update does the work: it leaves early unless the level is in its sniping state, the cooldown
 * has run out and the scope is up, then picks a target by angle and hands it to the indicator.
 * Between pings the camera's aim event, hooked when the trigger event arrives, shows or hides the
 * bar.
 */
#include "game/mission/random/sonar_ping_nearest_target.h"

#include <algorithm>
#include <limits>

#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/mission/scripting/timed_spawner.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "game/shooter/hud/hud.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<SonarPingNearestTarget> registered;

/// Whether a spawner of the level has targets still to make, which are on their way rather than gone.
bool MoreTargetsToCome() {
    return std::ranges::any_of(engine::Scenes::FindAll<TimedSpawnerBase>(),
                               [](const engine::Ref<TimedSpawnerBase>& spawner) { return spawner->SpawnLeft() > 0; });
}

}  // namespace

void SonarPingNearestTarget::Describe(engine::Type<SonarPingNearestTarget>& type) {
    type.Field("pingTimeInitialCooldown", &SonarPingNearestTarget::_pingTimeInitialCooldown);
    type.Field("pingTimeInitial", &SonarPingNearestTarget::_pingTimeInitial);
    type.Field("enemyIndicator", &SonarPingNearestTarget::_enemyIndicator);
    type.Field("triggerEvent", &SonarPingNearestTarget::_triggerEvent);
}

void SonarPingNearestTarget::OnCreate() {
    EventManager::Instance()->NotifEvent.Add(this, &SonarPingNearestTarget::HandleNotifEvent);
}

void SonarPingNearestTarget::OnStart() {
    if (const engine::Ref<EnemyIndicator> indicator = Indicator()) {
        indicator->SetProximityValue(0, 0);
    }
}

// An indicator set beforehand comes first. A lookup that finds no level or display yet is not
// remembered, so later calls try again.
engine::Ref<EnemyIndicator> SonarPingNearestTarget::Indicator() {
    if (!_enemyIndicator) {
        const engine::Ref<LevelController> level = LevelController::Instance();
        if (level && level->HUD()) {
            _enemyIndicator = level->HUD()->Get<EnemyIndicator>();
        }
    }
    return _enemyIndicator;
}

void SonarPingNearestTarget::OnDestroy() {
    if (const engine::Ref<EventManager> events = EventManager::Instance()) {
        events->NotifEvent.RemoveAll(this);
    }
    // Uses the stored camera rather than LocalPlayerCamera(), which would go looking for a level
    // and a player during teardown.
    if (_localPlayerCamera) {
        _localPlayerCamera->OnSwitchAiming.RemoveAll(this);
    }
}

engine::Ref<Player::CameraMovement> SonarPingNearestTarget::LocalPlayerCamera() {
    if (!_localPlayerCamera) {
        const engine::Ref<LevelController> level = LevelController::Instance();
        if (level && level->Player()) {
            _localPlayerCamera = level->Player()->CameraMovement();
        }
    }
    return _localPlayerCamera;
}

void SonarPingNearestTarget::HandleNotifEvent(const EventManager::Event& event) {
    // An event that comes while the component is inactive, or before the level has a player, is
    // dropped and not kept for later.
    if (!IsActiveAndEnabled() || !_triggerEvent.VerifyTo(event)) {
        return;
    }
    if (const engine::Ref<Player::CameraMovement> camera = LocalPlayerCamera()) {
        camera->OnSwitchAiming.Add(this, &SonarPingNearestTarget::OnSwitchAiming);
    }
}

// The handler was hooked through the stored camera, so that is the one asked here.
void SonarPingNearestTarget::OnSwitchAiming() {
    const bool aiming = LocalPlayerCamera()->IsAiming();
    const engine::Ref<EnemyIndicator> indicator = Indicator();
    indicator->SetProximityBarVisible(aiming);
    if (!aiming) {
        indicator->SetProximityValue(0, 0);
    }
}

float SonarPingNearestTarget::AngleFromPlayer(const engine::SceneObject& camera, const engine::SceneObject& target) {
    return engine::Angle(camera.Forward(), target.Position() - camera.Position());
}

engine::Ref<engine::SceneObject> SonarPingNearestTarget::GetClosestTarget() {
    const engine::Ref<Player::CameraMovement> camera = LocalPlayerCamera();
    const LevelController& level = *LevelController::Instance();
    engine::Ref<engine::SceneObject> closest;
    float best = std::numeric_limits<float>::infinity();
    // Only the angle counts, not the distance: a target 2 degrees off at 500 metres beats one 5
    // degrees off at 20. The strict comparison keeps the earlier candidate on a tie, so the
    // hittables must be walked first.
    const auto consider = [&](engine::SceneObject& candidate) {
        const float angle = AngleFromPlayer(camera->Owner(), candidate);
        if (angle < best) {
            best = angle;
            closest = &candidate;
        }
    };
    for (const engine::Ref<Hitable>& hitable : level.HitableList()) {
        if (hitable && !hitable->Destroyed()) {
            consider(hitable->Owner());
        }
    }
    for (const engine::Ref<engine::SceneObject>& target : level.TargetList()) {
        const engine::Ref<Person::Person> person = target ? target->Get<Person::Person>() : nullptr;
        if (target && (!person || person->IsAlive())) {
            consider(*target);
        }
    }
    return closest;
}

void SonarPingNearestTarget::SetVisible(bool visible) const {
    _enemyIndicator->SetProximityBarVisible(visible);
    _enemyIndicator->SetShootIndicatorVisible(visible);
}

void SonarPingNearestTarget::OnUpdate() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    // This call also fills the field that SetVisible and the steps below use directly.
    if (!Indicator()) {
        return;
    }
    if (!level || level->State() != LevelController::LevelState::Sniping) {
        SetVisible(false);
        return;
    }
    // With a cooldown of 3, a ping at game time 10 holds back updates up to and including 13. A
    // scope lowered in that time is noticed by OnSwitchAiming, not here.
    if (_nextDistancePingUpdate >= static_cast<float>(engine::Time::Game())) {
        return;
    }
    const engine::Ref<Player::CameraMovement> camera = LocalPlayerCamera();
    // A lowered scope leaves the next ping time alone, so raising it again can bring a ping at
    // once.
    if (!camera || !camera->IsAiming()) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    _nextDistancePingUpdate = static_cast<float>(engine::Time::Game()) + _pingTimeInitialCooldown;
    if (const engine::Ref<engine::SceneObject> target = GetClosestTarget()) {
        _enemyIndicator->PingDistanceIndicator(*target, camera->Owner(), _pingTimeInitial);
    } else if (MoreTargetsToCome()) {
        // Nothing is alive now, but a spawner still has targets to make, so the indicator hides
        // and the no-targets notice waits.
        SetVisible(false);
    } else {
        _enemyIndicator->SetNoTargetsLefts();
    }
}

}  // namespace quorrel::RandomMission
