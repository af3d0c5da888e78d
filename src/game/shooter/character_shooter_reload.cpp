// The clip and the bolt.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "game/core/app.h"
#include "game/core/utils/effects.h"
#include "game/gear/mods/kinds/action_mods.h"
#include "game/gear/mods/mod_manager.h"
#include "game/mission/level_controller.h"
#include "game/shooter/aiming/weapon_bob.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/weapon.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Player {
namespace {

using engine::Routine;
using Framework::AudioSourceExtensions::PlayOneShot;

/// Added to the rate of fire, so that the bolt is worked just before the weapon could fire again.
constexpr float BoltLeadRate = 0.1f;

bool IsKillCamRunning() {
    return LevelController::Instance()->State() == LevelController::LevelState::KillCam;
}

}  // namespace

// Works the bolt after a shot that leaves bullets in the clip. At a fire rate of 0.8 the wait is 1
// / 0.9, about 1.11 seconds, just short of the 1.25 seconds of cool-down.
Routine CharacterShooter::NonAutoShotInterval() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    level->BlockReload(true);
    co_await engine::Seconds(1 / (_weaponData->UpgradedParamsMods().FireRate() + BoltLeadRate));
    if (IsKillCamRunning()) {
        co_return;
    }
    // A reload that began during the wait takes the place of the bolt.
    if (!_reloading) {
        // A counter and not a flag, because cycles may overlap: at that rate a 1.8 second cycle
        // ends at 2.91 seconds, while a shot fired at 1.25 starts its own at 2.36.
        ++_boltCycles;
        // Set again, since the end of an earlier cycle may have lifted the block during the wait.
        level->BlockReload(true);
        _hand->StartReloadAnimation(_nonSemiAutomaticDelay, true);
        PlayOneShot(*Get<engine::AudioSource>(), _weapon->ReloadingSounds());
        FinishWeaponReloadAfter(_nonSemiAutomaticDelay);
        co_await engine::Seconds(_nonSemiAutomaticDelay);
        --_boltCycles;
    }
    level->BlockReload(false);
}

void CharacterShooter::ReloadFromButton() {
    if (_weaponData && _currentAmmo != _weaponData->UpgradedParamsMods().ClipSize()) {
        // Emptied at once, so that Shoot refuses to fire during the wait before the reload proper.
        _currentAmmo = 0;
        CurrentAmmoChanged(0);
        StartReload();
    }
}

// Ends automatic fire, so the button must be pressed again after the reload. A request during a
// running reload starts no second one.
void CharacterShooter::StartReload() {
    _autoFiring = false;
    if (!_reload.IsRunning()) {
        _reload = Start(Reloading());
    }
}

Routine CharacterShooter::Reloading() {
    co_await engine::Seconds(_shootDuration);
    // The bolt and the reload both drive the hand, so a cycle under way is let finish first.
    co_await engine::While([this] { return _boltCycles > 0; });
    _reloading = true;
    StartReloading();
    if (IsKillCamRunning()) {
        co_return;
    }

    const std::optional<float> instant = InstantReloadTime();
    const float seconds = instant ? *instant : _weaponData->UpgradedParamsMods().ReloadTime();
    ExtensionMethods::SetTrigger(_weaponAnimation, "Reload");
    // A short reload has no clip of its own in the arms' animation, so the hand dips the rifle instead.
    _hand->StartReloadAnimation(instant, instant.has_value());
    // An ordinary fit is kept and reused by later ordinary reloads. An instant reload always fits
    // its own time and then drops the flag, so the next ordinary one fits again.
    if (instant) {
        co_await FitReloadAnimation(seconds);
        _hasReloadScaleAdjusted = false;
    } else if (!_hasReloadScaleAdjusted) {
        co_await FitReloadAnimation(seconds);
    }
    if (_weapon->UseProceduralReload()) {
        PlayOneShot(*Get<engine::AudioSource>(), _weapon->ReloadingSounds());
    }
    // The weapon is told halfway, after 1.5 seconds of a 3 second reload, but the clip is refilled
    // only at the end.
    FinishWeaponReloadAfter(seconds * 0.5f);
    co_await engine::Seconds(seconds);

    EndReloading();
    _currentAmmo = _weaponData->UpgradedParamsMods().ClipSize();
    CurrentAmmoChanged(_currentAmmo);
    // Cleared last, so listeners to the two events above still find IsReloading true.
    _reloading = false;
}

std::optional<float> CharacterShooter::InstantReloadTime() {
    const engine::Ref<Mods::ModManager> mods = App::ModManager();
    engine::Ref<Mods::InstantReloadMod> mod;
    // The check fills in the mod, so it must come before the mod is used.
    if (mods && mods->CheckEquippedMod(&mod) && mod->MustInstaReload()) {
        return mod->InstaReloadTime();
    }
    return std::nullopt;
}

// Waits a frame for the trigger to take hold, then sets each rig's speed so that its current state
// lasts the given time: a 2.4 second state in a 3 second reload runs at 0.8. The time must not be
// 0.
Routine CharacterShooter::FitReloadAnimation(float seconds) {
    co_await engine::NextFrame();
    for (const engine::Ref<engine::Animator>& arms : ArmsRigs()) {
        arms->SetSpeed(1);
        co_await engine::NextFrame();
        // The rig may have been destroyed during the frame's wait.
        if (arms) {
            arms->SetSpeed(arms->CurrentState().length / seconds);
        }
    }
    _hasReloadScaleAdjusted = true;
}

void CharacterShooter::FinishWeaponReloadAfter(float seconds) {
    CallAfter(seconds, [this] { _weapon->ReloadFinished(); });
}

}  // namespace quorrel::Player
