/*
 * Gathers six small components that work apart from one another, except that the goalie returns a
 * ball by calling the ball's own hit handler. The gun and the blocker adjust a rotation every
 * frame from another object. The remaining ones act once per hit, call or start.
 */
#include "game/world/props/small_props.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"

namespace quorrel {
namespace {

const engine::Registered<SoccerBall, Goalie, MachineExplosion, MachineTargetLooker, DistanceBlocker,
                         DontExplodeBombermanOnABTest>
    registered;

}  // namespace

void SoccerBall::Describe(engine::Type<SoccerBall>& type) {
    type.Base<Hitable>();
    type.Field("speed", &SoccerBall::_speed);
}

void SoccerBall::Takehit(double /*damage*/, const engine::Vector3& hitPoint, const engine::Vector3& hitNormal,
                         const engine::Vector3& /*hitDirection*/) {
    // The push goes against the surface normal, away from the side that was struck. Lift is added
    // by height: a ball at 0 gets 0.05 * 6 = 0.3 upward, one at 6 gets none, and one at 8 is
    // pressed down by 0.1.
    engine::Vector3 direction = -hitNormal;
    direction.y += LiftPerMetre * (AimHeight - Owner().Position().y);
    // Normalizing after the lift keeps the strength at the random value drawn, whatever the
    // height. The force acts at the point of the hit, so a hit off centre also spins the ball.
    Get<engine::Rigidbody>()->AddForceAtPosition(engine::Normalized(direction) * _speed.RandomValue(), hitPoint);
}

void Goalie::OnCollisionEnter(const engine::Collision& collision) {
    if (const engine::Ref<SoccerBall> ball = collision.collider->Owner().Get<SoccerBall>()) {
        // Takehit pushes against the normal it is given, so passing the goalie's forward drives
        // the ball toward his back. The damage does not matter, as the ball ignores it.
        ball->Takehit(0, Owner().Position(), Owner().Forward(), Owner().Forward());
    }
}

void MachineExplosion::Describe(engine::Type<MachineExplosion>& type) {
    type.Field("feedbackInstance", &MachineExplosion::_feedbackInstance).Required();
    type.Method("Explode", &MachineExplosion::Explode);
}

void MachineExplosion::Explode() {
    // The copy is switched on explicitly, so a template that is kept inactive works too.
    engine::Instantiate(*_feedbackInstance, {.position = Owner().Position(), .rotation = Owner().Rotation()})
        ->SetActive(true);
    Owner().SetActive(false);
}

void MachineTargetLooker::Describe(engine::Type<MachineTargetLooker>& type) {
    type.Field("machineGun", &MachineTargetLooker::_machineGun).Required();
    type.Field("target", &MachineTargetLooker::_target);
    type.Method("TargetPlayer", &MachineTargetLooker::TargetPlayer);
}

void MachineTargetLooker::TargetPlayer() {
    // Needs a level controller that already has its player when the action is called.
    _target = &LevelController::Instance()->Player()->Owner();
}

void MachineTargetLooker::OnUpdate() {
    if (_target) {
        _machineGun->LookAt(_target->Position());
    }
}

void DistanceBlocker::FindCamera() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    // Parts of this chain may not exist yet at the start. OnUpdate tries again every frame until
    // the camera is found.
    if (level && level->Player() && level->Player()->CameraMovement()) {
        _playerCamera = &level->Player()->CameraMovement()->Owner();
    }
}

void DistanceBlocker::OnUpdate() {
    if (!_playerCamera) {
        FindCamera();
    }
    if (_playerCamera) {
        Owner().SetRotation(_playerCamera->Rotation());
    }
}

void DontExplodeBombermanOnABTest::OnStart() {
    using enum LevelData::Type;
    const engine::Ref<LevelData> level = LevelController::Data();
    const bool ordinary = level && (level->LevelType() == Normal || level->LevelType() == Special);
    // The test group is asked about only in levels of these types. With no level data nothing is
    // switched off.
    if (ordinary && App::BombermanDoesntExplode()) {
        if (const engine::Ref<engine::Collider> collider = Get<engine::Collider>()) {
            collider->SetEnabled(false);
        }
    }
}

}  // namespace quorrel
