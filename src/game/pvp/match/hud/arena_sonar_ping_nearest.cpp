/*
 * Each ping picks, from the targets the local player can see, the living one at the smallest
 * angle, and keeps that pick in a member. A ping that finds nobody starts one delayed check. After
 * the grace time the check reads the kept pick and tells the level controller if it is still
 * empty.
 */
#include "game/pvp/match/hud/arena_sonar_ping_nearest.h"

#include <limits>

#include "engine/scene/type.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/shooter/camera_movement.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaSonarPingNearest> registered;

constexpr float NoTargetsGraceSeconds = 20;  // game time

}  // namespace

void ArenaSonarPingNearest::Describe(engine::Type<ArenaSonarPingNearest>& type) {
    type.Base<RandomMission::SonarPingNearestTarget>();
}

engine::Ref<engine::SceneObject> ArenaSonarPingNearest::GetClosestTarget() {
    if (!_arenaLevelController) {
        _arenaLevelController = ArenaLevelController::Current();
    }
    const engine::Ref<Player::CameraMovement> camera = LocalPlayerCamera();
    IArenaPlayer* local = _arenaLevelController ? _arenaLevelController->LocalPlayer() : nullptr;
    engine::Ref<engine::SceneObject> closest;
    // With no camera or no local player the search is skipped, so the ping counts as having found
    // nobody.
    if (camera && local != nullptr) {
        float best = std::numeric_limits<float>::infinity();
        for (IArenaPlayer* target : local->CurrVisibleTargets()) {
            if (target->HealthCharacter().IsDead()) {
                continue;
            }
            const float angle = AngleFromPlayer(camera->Owner(), target->SceneObject());
            // Angles of 30, 12 and 12 pick the second target: on a tie the earlier one stays.
            if (angle < best) {
                best = angle;
                closest = &target->SceneObject();
            }
        }
    }
    _currentTarget = closest;
    // The flag lets one check run at a time, however many empty pings follow during its wait.
    if (!_currentTarget && !_checkingNoTargetsLeft) {
        _checkingNoTargetsLeft = true;
        Start(CheckNoTargetsLeft());
    }
    return _currentTarget;
}

engine::Routine ArenaSonarPingNearest::CheckNoTargetsLeft() {
    co_await engine::Seconds(NoTargetsGraceSeconds);
    // A target found meanwhile cancels the end: only the latest ping counts.
    if (!_currentTarget && _arenaLevelController) {
        _arenaLevelController->OnLocalPlayerNoTargetsLeft();
    }
    _checkingNoTargetsLeft = false;
}

}  // namespace quorrel
