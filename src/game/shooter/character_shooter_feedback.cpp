// What a shot looks and sounds like, and the kill cam.

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/app.h"
#include "game/core/utils/effects.h"
#include "game/mission/level_controller.h"
#include "game/services/device/haptics.h"
#include "game/shooter/aiming/weapon_bob.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/effects/fake_bullet.h"
#include "game/shooter/kill_cam.h"
#include "game/shooter/weapon.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"

namespace quorrel::Player {
namespace {

// Null when the hit has no collider. The pointer does not own the object.
engine::SceneObject* ObjectHit(const HitInfo& hit) {
    return hit.collider ? &hit.collider->Owner() : nullptr;
}

// The point is passed separately because a normal shot shows its impact where it was recorded,
// while the kill cam uses where that spot is by then. The direction is turned round to point back
// along the shot. A hit on neither a person nor a hittable shows nothing here.
void ShowImpact(const HitInfo& hit, const engine::Vector3& point) {
    if (hit.person) {
        hit.person->DoFeedBack(point, -hit.direction, ObjectHit(hit));
    }
    if (hit.hitable) {
        hit.hitable->DoFeedBack();
    }
}

}  // namespace

void CharacterShooter::DoWeaponFeedback(bool hasWantedPerson) {
    // With the kill cam running, the trail, the events and the impacts are left to ShowKillCam and
    // KillCamHit. The haptics, the sound and the animation below play either way.
    if (LevelController::Instance()->State() != LevelController::LevelState::KillCam) {
        ShowFeedbacks(hasWantedPerson);
        _weapon->FireFeedback();
    }
    App::HapticShooter()->Shoot(_weaponData->HapticKind());
    const bool silenced = _weaponData->UpgradedParams().Silenced();
    Framework::AudioSourceExtensions::PlayOneShot(
        *Get<engine::AudioSource>(), silenced ? _weapon->SilencedShootingSounds() : _weapon->ShootingSounds());
    ExtensionMethods::SetTrigger(_weaponAnimation, "Shoot");
}

// Measured to the first hit only. At 0.002 seconds a metre, a multiplier of 1 and 300 metres, the
// delay is 0.6 seconds.
float CharacterShooter::KillDelay() const {
    if (_hits.empty()) {
        return 0;
    }
    return _killDelay * _weapon->KillDelayMultiplier() * engine::Distance(Owner().Position(), _hits.front().point);
}

void CharacterShooter::ShowFeedbacks(bool hasWantedPerson) {
    if (_hits.empty()) {
        return;
    }
    const int pellets = _weapon->Data()->UpgradedParamsMods().ShotCount();
    // With a single bullet the whole list belongs to one path and shares one trail and one delay.
    // With more, each entry is treated as a pellet of its own.
    if (pellets < 2) {
        Start(SingleShotFeedback(_hits, hasWantedPerson));
        return;
    }
    // Fewer hits than pellets may have been recorded: 8 pellets with 5 hits start 5 routines.
    for (int index = 0; index < std::min<int>(pellets, _hits.size()); ++index) {
        Start(PelletFeedback(_hits[index], hasWantedPerson));
    }
}

void CharacterShooter::PlayTrail(const HitInfo& hit, BulletHitType type) {
    _bulletTrail->Shoot(hit.point, hit.normal, _cameraMovement->IsAiming(), type, ObjectHit(hit));
}

// The hits are a copy, since the next shot may be fired before this one lands.
engine::Routine CharacterShooter::SingleShotFeedback(Hits hits, bool hasWantedPerson) {
    if (_weapon->CustomShootFeedback()) {
        // Fires along the ray that ShootTest stored, so the shown path matches the tested one.
        _weapon->CustomShoot(_offsetRay);
    } else {
        PlayTrail(hits.front(), hits.front().HitType);
    }
    co_await engine::Seconds(KillDelay());
    // A shot that met a wanted person raises neither ShotNoise nor Fired from here.
    if (!hasWantedPerson) {
        NotifyShot();
    }
    for (const HitInfo& hit : hits) {
        ShowImpact(hit, hit.point);
    }
}

// Each pellet waits for its own distance, so near impacts show before far ones. The weapon's delay
// multiplier is not applied here, and the hit is a copy that outlives changes to _hits.
engine::Routine CharacterShooter::PelletFeedback(HitInfo hit, bool hasWantedPerson) {
    PlayTrail(hit, BulletHitType::Concrete);
    co_await engine::Seconds(_killDelay * engine::Distance(Owner().Position(), hit.point));
    if (!hasWantedPerson) {
        NotifyShot();
    }
    ShowImpact(hit, hit.point);
}

// A silenced weapon raises Fired alone; any other raises ShotNoise first.
void CharacterShooter::NotifyShot() const {
    if (!_weaponData->UpgradedParams().Silenced()) {
        EventManager::ThrowEvent(EventManager::EventType::ShotNoise);
    }
    EventManager::ThrowEvent(EventManager::EventType::Fired);
}

void CharacterShooter::ChangeKillCamBullet(engine::SceneObject* bullet) {
    _killCam->ChangeBullet(bullet);
}

// Switches off the player's own camera and audio listener, and brings the weapon model back into
// view with the scope hidden. What the shot does is put off until the kill cam raises Finished.
void CharacterShooter::ShowKillCam() {
    _cameraMovement->Camera().SetEnabled(false);
    _cameraMovement->Get<engine::AudioListener>()->SetEnabled(false);
    _cameraMovement->WeaponBob()->Owner().SetActive(true);
    _cameraMovement->SetEnableWeaponCamera(true);
    _scopeCam->SetActive(false);
    SetShowWeapon(true);
    ExtensionMethods::Play(_weaponAnimation, "WeaponIdle");
    // Started on the weapon, so the routine belongs to it and not to the shooter.
    _weapon->Start(_weapon->FireKillCam());
    _killCam->Finished.Add(this, &CharacterShooter::KillCamHit);
}

// Does for the winning shot what the delayed feedback does for others. It reads _hits, which must
// still hold that shot.
void CharacterShooter::KillCamHit() {
    // ShowKillCam subscribes on each run, so without this a second kill cam would apply its hits
    // twice.
    _killCam->Finished.Remove(this, &CharacterShooter::KillCamHit);
    NotifyShot();
    for (const HitInfo& hit : _hits) {
        // The target may have moved since the shot, so the point is taken as it is now.
        ShowImpact(hit, hit.InstantPoint());
    }
    if (_weapon) {
        _weapon->KillCamOnFinished();
    }
    _cameraMovement->ResetZoom();
    _scopeCam->SetActive(true);
}

}  // namespace quorrel::Player
