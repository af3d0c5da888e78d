#pragma once

#include "engine/base/curve.h"
#include "engine/scene/layers.h"
#include "game/core/utils/ranges.h"
#include "game/gear/mods/mod_data.h"
#include "game/weapons/weapon_params.h"

namespace engine {
class SceneObject;
}

namespace quorrel::Player {
class Weapon;
class WeaponSpread;
}  // namespace quorrel::Player

namespace quorrel::Player::Mods {

/// A smaller spread.
class ARStabilizerMod : public TempStatModData {
public:
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    WeaponParams ApplyMod(const WeaponParams& params) const override;

private:
    float _spreadMult = 0;
};

/// The clip multiplied.
class EvenMoreBulletsMod : public TempStatModData {
public:
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    WeaponParams ApplyMod(const WeaponParams& params) const override;

private:
    float _multiplier = 0;
};

/// Faster fire and a shorter reload, though never under a second.
class RapidFireMod : public TempStatModData {
public:
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    WeaponParams ApplyMod(const WeaponParams& params) const override;

private:
    float _fireRateMult = 0;
    float _reloadTimeMult = 0;
};

/// A shot becomes a cone of pellets: for the level, the shooter's weapon behaviour is swapped for a spread-shot one
/// and the weapon answers its spread queries with the mod's. A shotgun is left as it is.
class SplitShotMod : public TempStatModData {
public:
    static void Describe(engine::Type<SplitShotMod>& type);

    bool UsesInLevelAction() const override { return true; }
    engine::Routine ModInLevelAction() override;
    void FinalizeInLevelAction() override;
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    WeaponParams ApplyMod(const WeaponParams& params) const override;

    bool CanApplySplit() const { return _canApplySplit; }
    VantorUtils::Range SpreadMaxHits() const { return _spreadMaxHits; }
    const engine::Curve& SpreadCurve() const { return _spreadCurve; }
    const engine::Curve& DamageOverDistanceCurve() const { return _damageOverDistanceCurve; }
    const engine::Curve& DamageFalloffCurve() const { return _damageFalloffCurve; }
    float SpreadRecoverSpeed() const { return _spreadRecoverSpeed; }
    float SpreadSensitivity() const { return _spreadSensitivity; }

private:
    void OnDisable() override;

    engine::Ref<Weapon> _origWeaponConfig;
    engine::Ref<WeaponSpread> _shotConfig;
    bool _canApplySplit = false;
    int _shotCount = 6;
    float _spread = 1;  // degrees
    engine::Ref<engine::SceneObject> _bulletTemplate;
    VantorUtils::Range _spreadMaxHits;
    engine::Curve _spreadCurve;
    engine::Curve _damageOverDistanceCurve;
    engine::Curve _damageFalloffCurve;
    float _spreadRecoverSpeed = 1;
    float _spreadSensitivity = 0.2f;
    float _headShotChance = 0.3f;
    engine::LayerMask _visibilityMask;
};

/// A larger maximum zoom.
class IncreaseZoom : public UpgrStatModData {
public:
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    WeaponParams ApplyMod(const WeaponParams& params) const override;

private:
    float _zoomMult = 0;
};

/// As many more rounds in the clip as the level.
class MoreBulletsMod : public UpgrStatModData {
public:
    void CalcSpecificModStats(int level) override;
    std::string GetModDescription() const override;
    WeaponParams ApplyMod(const WeaponParams& params) const override;

private:
    int _clipIncrease = 0;
};

}  // namespace quorrel::Player::Mods
