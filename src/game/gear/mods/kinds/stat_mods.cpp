/*
 * Turns a mod's level into changes to the weapon's parameters. CalcSpecificModStats stores the
 * numbers for the level, and ApplyMod reads them to return a changed copy, so the stats must be
 * calculated first. The split shot also swaps the shooter's weapon component during a level, and
 * its ApplyMod has an effect only while that swap stands. The temporary mods derive a duration
 * from the level as well, while the two upgrades set none.
 */
#include "game/gear/mods/kinds/stat_mods.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/firearms/weapon_spread.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<ARStabilizerMod> arStabilizer;
const engine::Registered<EvenMoreBulletsMod> evenMoreBullets;
const engine::Registered<RapidFireMod> rapidFire;
const engine::Registered<SplitShotMod> splitShot;
const engine::Registered<IncreaseZoom> increaseZoom;
const engine::Registered<MoreBulletsMod> moreBullets;

}  // namespace

void ARStabilizerMod::CalcSpecificModStats(int level) {
    // Level 4 gives 0.27 + 4 * 0.0265 = 0.376, rounded to 0.38, so a spread of 2 becomes 1.24. The
    // clamp to 1 keeps a high level from turning the spread negative.
    _spreadMult = std::clamp(LevelStat(0.27f, 0.0265f, level, 2), 0.0f, 1.0f);
    SetDurationForLevel(level);
}

std::string ARStabilizerMod::GetModDescription() const {
    return engine::Format(Description(), _spreadMult * 100);
}

WeaponParams ARStabilizerMod::ApplyMod(const WeaponParams& params) const {
    WeaponParams changed = params;
    changed.SetSpread(params.Spread() * (1 - _spreadMult));
    return changed;
}

void EvenMoreBulletsMod::CalcSpecificModStats(int level) {
    // This is the share added to the clip, not the final factor: level 3 gives 0.8 + 0.63 = 1.43,
    // rounded to 1.4, and the description gets 140.
    _multiplier = LevelStat(0.8f, 0.21f, level, 1);
    SetDurationForLevel(level);
}

std::string EvenMoreBulletsMod::GetModDescription() const {
    return engine::Format(Description(), _multiplier * 100);
}

WeaponParams EvenMoreBulletsMod::ApplyMod(const WeaponParams& params) const {
    WeaponParams changed = params;
    // A clip holds whole rounds, so the product is rounded: at level 3 a clip of 7 comes to 16.8
    // and becomes 17.
    changed.SetClipSize(engine::RoundToInt(static_cast<float>(params.ClipSize()) * (1 + _multiplier)));
    return changed;
}

void RapidFireMod::CalcSpecificModStats(int level) {
    // Both factors grow in a straight line with the level. Level 4 gives 0.8 and -0.18: a fire
    // rate of 5 becomes 9, and a reload of 3 seconds takes 2.46.
    _fireRateMult = 0.2f * static_cast<float>(level);
    _reloadTimeMult = -0.045f * static_cast<float>(level);
    SetDurationForLevel(level);
}

std::string RapidFireMod::GetModDescription() const {
    // The reload factor is stored negative, so its sign is dropped for the text: level 4 shows 80
    // and 18.
    return engine::Format(Description(), _fireRateMult * 100, std::abs(_reloadTimeMult) * 100);
}

WeaponParams RapidFireMod::ApplyMod(const WeaponParams& params) const {
    constexpr float ShortestReload = 1;  // seconds
    WeaponParams changed = params;
    changed.SetFireRate(params.FireRate() * (1 + _fireRateMult));
    const float reload = params.ReloadTime();
    const float shorter = reload * (1 + _reloadTimeMult);
    // At level 4 a reload of 1.1 seconds would come to 0.902 and is held at 1. The second limit
    // catches a factor above zero, which would otherwise lengthen the reload.
    changed.SetReloadTime(shorter < ShortestReload ? ShortestReload : (shorter > reload ? reload : shorter));
    return changed;
}

void SplitShotMod::Describe(engine::Type<SplitShotMod>& type) {
    type.Base<TemporaryModData>();
    type.Field("bulletTemplate", &SplitShotMod::_bulletTemplate);
    type.Field("spreadMaxHits", &SplitShotMod::_spreadMaxHits);
    type.Field("spreadCurve", &SplitShotMod::_spreadCurve);
    type.Field("damageOverDistanceCurve", &SplitShotMod::_damageOverDistanceCurve);
    type.Field("damageFalloffCurve", &SplitShotMod::_damageFalloffCurve);
    type.Field("spreadRecoverSpeed", &SplitShotMod::_spreadRecoverSpeed);
    type.Field("spreadSensitivity", &SplitShotMod::_spreadSensitivity);
    type.Field("headShotChance", &SplitShotMod::_headShotChance);
    type.Field("visibilityMask", &SplitShotMod::_visibilityMask);
}

void SplitShotMod::CalcSpecificModStats(int level) {
    // Level 1 gives 6 pellets and a spread of 1.06 degrees, level 3 gives 8 and 1.28.
    _shotCount = level + 5;
    _spread = 0.95f + 0.11f * static_cast<float>(level);
    SetDurationForLevel(level);
}

std::string SplitShotMod::GetModDescription() const {
    return engine::Format(Description(), _shotCount);
}

WeaponParams SplitShotMod::ApplyMod(const WeaponParams& params) const {
    // Without a completed swap, as with a shotgun, the weapon keeps its own spread and shot count.
    if (!_canApplySplit) {
        return params;
    }
    WeaponParams changed = params;
    changed.SetSpread(_spread);
    changed.SetShotCount(_shotCount);
    return changed;
}

engine::Routine SplitShotMod::ModInLevelAction() {
    // Stays false on each early exit below, which tells FinalizeInLevelAction that there is
    // nothing to put back.
    _canApplySplit = false;
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!InTournamentLevel() || !IsExecutingInLevel()) {
        co_return;
    }
    const engine::Ref<WeaponData> weapon = level->PlayerWeapon();
    const engine::Ref<CharacterShooter> shooter = level->Player();
    if (!shooter || !weapon || weapon->WeaponCategory() == WeaponCategory::Shotgun) {
        co_return;
    }
    const engine::Ref<Weapon> original = shooter->Weapon();
    if (!original) {
        co_return;
    }
    // Kept because FinalizeInLevelAction has to switch this same component on again.
    _origWeaponConfig = original;
    original->SetEnabled(false);
    // The spread component joins the original on the same object and is set up from it, with the
    // head shot chance and the mask taken from the mod's data.
    const engine::Ref<WeaponSpread> spread = original->Owner().Add<WeaponSpread>();
    spread->Clone(*original, _headShotChance, _visibilityMask);
    _shotConfig = spread;
    // Comes after the components are exchanged, so that the shooter changes over with the spread
    // one in place.
    shooter->ChangeWeaponBehavior();
    shooter->ChangeKillCamBullet(_bulletTemplate);
    // Set last, when the swap is complete: from here on ApplyMod gives out the pellet values.
    _canApplySplit = true;
}

void SplitShotMod::FinalizeInLevelAction() {
    if (!_canApplySplit) {
        return;
    }
    // Left set, every later level's weapon would go on answering with the pellets' curves.
    _canApplySplit = false;
    // The original is switched back on before the shooter changes over, and the spread component
    // is destroyed only after that. Both references are then dropped, so the asset holds on to
    // nothing from this level.
    if (_shotConfig) {
        _shotConfig->SetEnabled(false);
    }
    if (_origWeaponConfig) {
        _origWeaponConfig->SetEnabled(true);
    }
    if (const engine::Ref<LevelController> level = LevelController::Instance(); level && level->Player()) {
        level->Player()->ChangeWeaponBehavior();
    }
    if (_shotConfig) {
        engine::Destroy(_shotConfig);
    }
    _shotConfig = nullptr;
    _origWeaponConfig = nullptr;
}

void SplitShotMod::OnDisable() {
    TempStatModData::OnDisable();
    // With the flag down, ApplyMod hands parameters back unchanged until the next swap.
    _canApplySplit = false;
}

void IncreaseZoom::CalcSpecificModStats(int level) {
    // Level 2 stores 0.3, so a maximum zoom of 10 becomes 13.
    _zoomMult = 0.15f * static_cast<float>(level);
}

std::string IncreaseZoom::GetModDescription() const {
    return engine::Format(Description(), _zoomMult * 100);
}

WeaponParams IncreaseZoom::ApplyMod(const WeaponParams& params) const {
    WeaponParams changed = params;
    changed.SetMaxZoom(params.MaxZoom() * (1 + _zoomMult));
    return changed;
}

void MoreBulletsMod::CalcSpecificModStats(int level) {
    // Added rather than multiplied, so small clips gain the most: at level 3 a clip of 5 becomes
    // 8, and one of 30 becomes 33.
    _clipIncrease = level;
}

std::string MoreBulletsMod::GetModDescription() const {
    return engine::Format(Description(), _clipIncrease);
}

WeaponParams MoreBulletsMod::ApplyMod(const WeaponParams& params) const {
    WeaponParams changed = params;
    changed.SetClipSize(params.ClipSize() + _clipIncrease);
    return changed;
}

}  // namespace quorrel::Player::Mods
