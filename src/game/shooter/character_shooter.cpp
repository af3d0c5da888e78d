/*
 * Puts the mission's weapon into the player's hands and keeps it running from frame to frame.
 * OnStart and a later change of weapon both lead to SetPlayerWeapon, which waits for the content,
 * replaces the model, fills the clip and gathers the animators, after which Carry poses the arms.
 * Until that has happened _weapon is null, so input and frame code test for it or for _weaponData,
 * which is set along with it. OnUpdate then repeats automatic fire, feeds the range finder and
 * runs down the cool-down that Shoot tests.
 */
#include "game/shooter/character_shooter.h"

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/type.h"
#include "game/core/utils/effects.h"
#include "game/mission/level_controller.h"
#include "game/shooter/aiming/weapon_bob.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/effects/fake_bullet.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/kill_cam.h"
#include "game/shooter/sight/sight_control.h"
#include "game/shooter/weapon.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Player {
namespace {

using engine::Animator;
using engine::Ref;
using engine::Routine;

const engine::Registered<CharacterShooter> registered;

constexpr float RangeFinderReach = 500;  // metres
// Below zero, so it cannot be mistaken for a measured distance.
constexpr float NoDistance = -1;
/// Runs through a whole clip in a frame.
constexpr float SkippingSpeed = 1000;
// At SkippingSpeed, half a second covers 500 seconds of animation.
constexpr float AdjustSeconds = 0.5f;

}  // namespace

// The required references are used throughout the class without a null check.
void CharacterShooter::Describe(engine::Type<CharacterShooter>& type) {
    type.Field("cameraMovement", &CharacterShooter::_cameraMovement).Required();
    type.Field("hand", &CharacterShooter::_hand).Required();
    type.Field("distanceMask", &CharacterShooter::_distanceMask);
    type.Field("shootMask", &CharacterShooter::_shootMask);
    type.Field("shootDuration", &CharacterShooter::_shootDuration);
    type.Field("scopeCam", &CharacterShooter::_scopeCam).Required();
    type.Field("bulletTrail", &CharacterShooter::_bulletTrail).Required();
    type.Field("killDelay", &CharacterShooter::_killDelay);
    type.Field("sightControl", &CharacterShooter::_sightControl).Required();
    type.Field("nonSemiAutomaticDelay", &CharacterShooter::_nonSemiAutomaticDelay);
}

void CharacterShooter::OnStart() {
    const Ref<LevelController> level = LevelController::Instance();
    _killCam = level->KillCam();
    level->MissionWeaponChanged.Add(this, [this](auto&, WeaponData* selected) {
        // A change to no weapon is ignored, and the current one stays in hand.
        if (selected) {
            Start(SwapWeapon(selected));
        }
    });
    EventManager::Instance()->NotifEvent.Add(this, &CharacterShooter::HandleEvent);
    if (level->PlayerWeapon()) {
        Start(TakeUpWeapon(level->PlayerWeapon()));
    } else {
        engine::Log::Warning("You have no weapon! Go buy one now!");
    }
}

// During the briefing the new model is hidden, and HandleEvent shows it at MissionStart. The state
// is read only after the waits, as it may have changed meanwhile.
Routine CharacterShooter::TakeUpWeapon(Ref<WeaponData> weapon) {
    co_await SetPlayerWeapon(weapon);
    co_await engine::EndOfFrame();
    // A weapon that had to be downloaded may arrive after the mission has begun.
    if (LevelController::Instance()->State() == LevelController::LevelState::Briefing) {
        SetShowWeapon(false);
    } else {
        Carry();
    }
}

// The weapon is taken by value because the routine may outlive its caller's reference. While it
// waits for the content, the old weapon stays in use; from there on nothing suspends, so
// _weaponData and _weapon change together.
Routine CharacterShooter::SetPlayerWeapon(Ref<WeaponData> weapon) {
    if (!weapon->IsReady()) {
        weapon->Request();
        co_await engine::Until([weapon] { return weapon->IsReady(); });
    }
    if (_weapon) {
        // Takes away the whole model, not just the behaviour on it.
        engine::Destroy(&_weapon->Owner());
    }
    _weaponData = weapon;
    _weapon = engine::Instantiate(weapon->Template())->Get<Player::Weapon>();
    _weapon->SetData(weapon);
    _hand->SetWeapon(_weapon);
    // A new weapon starts with a full clip, and CurrentAmmoChanged is not raised for it.
    _currentAmmo = weapon->UpgradedParamsMods().ClipSize();
    _weaponAnimation = _weapon->Owner().GetAllInChildren<Animator>();
    ExtensionMethods::SetBool(_weaponAnimation, "bolled", true);
}

Routine CharacterShooter::SwapWeapon(Ref<WeaponData> weapon) {
    co_await SetPlayerWeapon(weapon);
    co_await engine::NextFrame();
    Carry();
}

void CharacterShooter::HandleEvent(const EventManager::Event& event) {
    if (event.eventType != EventManager::EventType::MissionStart) {
        return;
    }
    // Added even when no weapon has arrived yet, since ReloadFromButton does nothing without
    // _weaponData. TakeUpWeapon sees to Carry for a late weapon.
    LevelController::Instance()->HUD()->ReloadPressed.Add(this, &CharacterShooter::ReloadFromButton);
    if (_weapon) {
        SetShowWeapon(true);
        Carry();
    }
}

void CharacterShooter::Carry() {
    if (!_weapon->UseProceduralReload()) {
        Start(AdjustWeapon());
    }
    ExtensionMethods::SetTrigger(_weaponAnimation, "Carry");
}

// Runs the reload animation through at high speed. The flag is up meanwhile so that an ordinary
// reload does not fit the speed of the same rigs, and it comes down at the end so that the next
// one does.
Routine CharacterShooter::AdjustWeapon() {
    _hasReloadScaleAdjusted = true;
    for (Animator* arms : ArmsRigs()) {
        arms->SetSpeed(SkippingSpeed);
    }
    ExtensionMethods::SetTrigger(_weaponAnimation, "Reload");
    co_await engine::NextFrame();
    co_await engine::Seconds(AdjustSeconds);
    // Asked for again, because rigs may have been switched off or replaced during the wait.
    for (Animator* arms : ArmsRigs()) {
        arms->SetSpeed(1);
    }
    _hasReloadScaleAdjusted = false;
}

// Filters a copy, so _weaponAnimation keeps its full list. The null test comes first because the
// other two tests use the rig.
std::vector<Ref<Animator>> CharacterShooter::ArmsRigs() const {
    std::vector<Ref<Animator>> rigs = _weaponAnimation;
    std::erase_if(
        rigs, [](const Ref<Animator>& rig) { return !rig || !rig->Enabled() || rig->Name() != Weapon::ArmsRigName; });
    return rigs;
}

// Moves on from a behaviour that has been disabled, so callers should ask here rather than keep
// the reference.
Ref<Weapon> CharacterShooter::Weapon() {
    if (_weapon && !_weapon->Enabled()) {
        ChangeWeaponBehavior();
    }
    return _weapon;
}

void CharacterShooter::ChangeWeaponBehavior() {
    for (const Ref<Player::Weapon>& behaviour : _weapon->Owner().GetAll<Player::Weapon>()) {
        if (behaviour->Enabled()) {
            _weapon = behaviour;
            return;
        }
    }
    // None was enabled, so the current one is switched on and Weapon still returns an enabled
    // behaviour.
    _weapon->SetEnabled(true);
}

Ref<Animator> CharacterShooter::HandAnimator() const {
    engine::Log::Info("GetHandAnimator");
    return _hand->Owner().GetInChildren<Animator>();
}

bool CharacterShooter::ShowWeapon() const {
    return _weapon && _weapon->Owner().ActiveSelf();
}

void CharacterShooter::SetShowWeapon(bool show) {
    if (_weapon) {
        _weapon->Owner().SetActive(show);
    }
}

void CharacterShooter::OnUpdate() {
    const Ref<LevelController> level = LevelController::Instance();
    if (!_weapon || level->State() != LevelController::LevelState::Sniping) {
        return;
    }
    if (_autoFiring) {
        // Asks for a shot in each frame and leaves the rate to Shoot. At a fire rate of 10 the
        // cool-down is 0.1 seconds, about five frames of 0.02. Spread recovers only while
        // automatic fire is off.
        Shoot();
    } else {
        _weapon->RecoverSpread();
    }
    if (level->UseBallistics()) {
        MeasureDistance();
    }
    // May fall below 0, which Shoot treats as ready. It stands still outside Sniping.
    _coolDownTime -= engine::Time::Delta();
}

// Measures straight ahead of the camera, without the wind and drop that AimRay adds.
void CharacterShooter::MeasureDistance() {
    const engine::SceneObject& eye = _cameraMovement->Owner();
    const auto hit = engine::Physics::Raycast({eye.Position(), eye.Forward()}, RangeFinderReach, _distanceMask);
    _sightControl->SetCurrentDistance(hit ? hit->distance : NoDistance);
}

}  // namespace quorrel::Player
