// From a press of the fire button to the damage.

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/campaign/wanted/wanted_person.h"
#include "game/mission/level_controller.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/sight/sight_control.h"
#include "game/shooter/weapon.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"
#include "game/world/targets/person_target.h"

namespace quorrel::Player {
namespace {

using engine::Ref;

constexpr float AimTestReach = 500;  // metres
constexpr float TipTestReach = 600;

// Without a target among the hits the list stays as it is, so a list that had hits is never
// emptied. With bystander, target, bystander, only the target is left.
void PrioritizeTargetList(Hits& hits) {
    const auto isTarget = [](const HitInfo& hit) { return hit.person && hit.person->Get<PersonTarget>(); };
    if (std::ranges::any_of(hits, isTarget)) {
        std::erase_if(hits, std::not_fn(isTarget));
    }
}

void NormalizeHitPoins(Hits& hits) {
    for (HitInfo& hit : hits) {
        if (hit.person) {
            // Must be set before InstantPoint is asked for, which gives the world point that
            // belongs to it.
            hit.localPoint = engine::Vector3(0.0f);
            hit.point = hit.InstantPoint();
        }
    }
}

// Someone dead is passed over as a person, but the same object may still count as a hittable. Only
// the person, the hittable and the collider are filled in, so the result carries no point or
// direction.
std::optional<HitInfo> TargetAt(const engine::RaycastHit& hit) {
    const Ref<Person::Person> person = hit.object->Get<Person::Person>();
    if (person && person->IsAlive()) {
        return HitInfo{.person = person, .collider = hit.collider};
    }
    const Ref<Hitable> hitable = hit.object->Get<Hitable>();
    if (hitable && !hitable->Destroyed()) {
        return HitInfo{.person = person, .hitable = hitable, .collider = hit.collider};
    }
    return std::nullopt;
}

}  // namespace

// TryStopAutoShooting answers whether the weapon is automatic, not whether it was firing. Letting
// go of an automatic weapon therefore never adds a shot.
void CharacterShooter::ShootUp() {
    if (!TryStopAutoShooting()) {
        TryNormalShoot();
    }
}

void CharacterShooter::ForceTouchShootDown() {
    if (!TryStartAutoShooting()) {
        TryNormalShoot();
    }
}

// Callers must have checked _weaponData first.
bool CharacterShooter::MayFireAtThisZoom() const {
    return _weaponData->AllowedHipShot() || _cameraMovement->IsAiming();
}

bool CharacterShooter::TryStartAutoShooting() {
    if (!_weaponData || !_weaponData->AutomaticFire() || !MayFireAtThisZoom()) {
        return false;
    }
    _autoFiring = true;
    return true;
}

bool CharacterShooter::TryStopAutoShooting() {
    // Cleared whatever the weapon, so a release stops the fire even if the weapon has changed
    // since the press.
    _autoFiring = false;
    return _weaponData && _weaponData->AutomaticFire();
}

void CharacterShooter::TryNormalShoot() {
    if (_weaponData && !_weaponData->AutomaticFire() && MayFireAtThisZoom()) {
        Shoot();
    }
}

void CharacterShooter::Shoot() {
    // The button may be let go after the game was paused.
    const bool sniping = LevelController::Instance()->State() == LevelController::LevelState::Sniping;
    // A reload starts from an empty clip, so the test for bullets holds fire during it as well.
    if (sniping && _coolDownTime <= 0 && _currentAmmo > 0) {
        Start(PerformShoot());
    }
}

// On a screen of 1920 by 1080 with an offset of (12, -5), the ray goes through (972, 535).
engine::Ray CharacterShooter::AimRay() const {
    const glm::ivec2 centre(engine::Screen::Width() / 2, engine::Screen::Height() / 2);
    return _cameraMovement->Camera().ScreenPointToRay(engine::Vector2(centre) + _sightControl->GetShootOffset());
}

Hits CharacterShooter::ShootTest() {
    // Kept for the feedback, which may pass it on to the weapon a frame later.
    _offsetRay = AimRay();
    return Weapon()->ShootTest(_offsetRay, _shootMask);
}

const std::optional<HitInfo>& CharacterShooter::CheckHitTarget() {
    // The flag is raised by the first call and lowered in OnLateUpdate. Finding nobody is
    // remembered as well, so it costs no second ray.
    if (!std::exchange(_aimChecked, true)) {
        const auto hit = engine::Physics::Raycast(AimRay(), AimTestReach, _shootMask);
        _checkHitOutput = hit ? TargetAt(*hit) : std::nullopt;
    }
    return _checkHitOutput;
}

// The damage is dealt in the frame of the shot, while the trail and the impacts follow later. The
// filters run first, so they also decide who is hurt. The first hit left decides between hit and
// miss, and the weapon's test must return at least one.
engine::Routine CharacterShooter::PerformShoot() {
    _hits = ShootTest();
    if (_prioritizeTargets) {
        PrioritizeTargetList(_hits);
    }
    if (_normalizeHitPoints) {
        NormalizeHitPoins(_hits);
    }
    const bool miss = !_hits.front().person && !_hits.front().hitable;
    _weapon->PerformDamages(_hits);
    if (miss) {
        TestFakeShoot();
        ShotMiss(_hits.front().point);
    } else {
        LevelController::Instance()->SetShowWindDistanceTip(false);
        ShotHit(_hits);
    }
    // Comes after ShotMiss and ShotHit, so their listeners still see the count with this bullet in
    // it.
    OnAfterShot();
    const bool hasWantedPerson =
        std::ranges::any_of(_hits, [](const HitInfo& hit) { return hit.person.As<Wanted::WantedPerson>(); });

    // By the next frame the level has decided whether this shot gets the kill cam.
    co_await engine::NextFrame();
    DoWeaponFeedback(hasWantedPerson);
}

void CharacterShooter::TestFakeShoot() {
    // Goes through the plain centre of the screen, without the offset that AimRay adds. The tip
    // shown here is taken down again by the next shot that hits.
    const engine::Ray straight = _cameraMovement->Camera().ScreenPointToRay(engine::Screen::Size() * 0.5f);
    const auto hit = engine::Physics::Raycast(straight, TipTestReach, _shootMask);
    const Ref<Person::Person> person = hit ? hit->object->Get<Person::Person>() : nullptr;
    if (person && person->IsAlive()) {
        LevelController::Instance()->SetShowWindDistanceTip(true);
        _sightControl->HighlightWindDistance();
    }
}

void CharacterShooter::OnAfterShot() {
    _weapon->IncreaseSpread();
    --_currentAmmo;
    _cameraMovement->ShootAnimation();
    // A fire rate of 0.8 gives 1.25 seconds until Shoot accepts another shot.
    _coolDownTime = 1 / _weaponData->UpgradedParamsMods().FireRate();
    CurrentAmmoChanged(_currentAmmo);
    // Read after the event, so a listener that refills the clip through SetCurrentAmmo prevents
    // the reload. The last bullet leads to a reload in place of the bolt, and a semi-automatic
    // weapon with bullets left needs neither.
    if (_currentAmmo == 0) {
        StartReload();
    } else if (!_weaponData->SemiAutomatic()) {
        Start(NonAutoShotInterval());
    }
}

}  // namespace quorrel::Player
