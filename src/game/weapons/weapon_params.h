#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class SceneObject;
}

namespace quorrel {

enum class WeaponCategory { None = 0, VantorRifle = 1, AssaultRifle = 2, Shotgun = 3, Pistol = 4 };

enum class WeaponParam {
    Level = 0,
    Range,
    FireRate,
    Silenced,
    Damage,
    HeadshotDamageBonus,
    Stability,
    NormalizedStability,
    ClipSize,
    ReloadTime,
    MaxZoom,
    ZoomLevels,
    PartTemplates,
    ShotCount,
    Spread,
};

/// Which model sits in one slot of a weapon.
struct WeaponPartTemplate {
    static void Describe(engine::Type<WeaponPartTemplate>& type);

    /// None while its bundle is not loaded.
    engine::Ref<engine::SceneObject> Template() const;

    std::string name;
    std::string templateName;
};

/// What a weapon can do, or what a level asks of one: `WeaponData::Params`. A plain value.
class WeaponParams {
public:
    static void Describe(engine::Type<WeaponParams>& type);

    int Level() const { return _level; }
    void SetLevel(int level) { _level = level; }
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }
    /// Shots a second.
    float FireRate() const { return _fireRate; }
    void SetFireRate(float rate) { _fireRate = rate; }
    /// Pellets to a shot.
    int ShotCount() const { return _shotCount; }
    void SetShotCount(int count) { _shotCount = count; }
    /// Degrees.
    float Spread() const { return _spread; }
    void SetSpread(float spread) { _spread = spread; }
    bool Silenced() const { return _silenced; }
    void SetSilenced(bool silenced) { _silenced = silenced; }
    /// A rating: every 200 points double what a shot does.
    float Damage() const { return _damage; }
    void SetDamage(float damage) { _damage = damage; }
    float HeadshotDamageBonus() const { return _headshotDamageBonus; }
    void SetHeadshotDamageBonus(float bonus) { _headshotDamageBonus = bonus; }
    /// 0 to 10.
    float Stability() const { return _stability; }
    void SetStability(float stability) { _stability = stability; }
    float NormalizedStability() const { return _stability / 10.0f; }
    int ClipSize() const { return _clipSize; }
    void SetClipSize(int size) { _clipSize = size; }
    /// Seconds; the largest float if there is none.
    float ReloadTime() const;
    void SetReloadTime(float seconds);
    float MaxZoom() const { return _maxZoom; }
    void SetMaxZoom(float zoom) { _maxZoom = zoom; }
    int ZoomLevels() const { return _zoomLevels; }
    void SetZoomLevels(int levels) { _zoomLevels = levels; }

    /// The health that the damage rating stands for.
    double ExpDamage() const;
    double DamageOutput(bool isHeadshot, bool isWorldOps, bool isArena) const;
    /// 1 at level 0, `MaxZoom` at `ZoomLevels`.
    float GetZoom(int level) const;

    const std::vector<WeaponPartTemplate>& PartTemplates() const { return _partTemplates; }
    /// Empty for a slot with no entry. The muzzle of a silenced weapon is its silencer.
    std::string GetTemplateNameForPart(std::string_view partName) const;
    /// None also while its bundle is not loaded.
    engine::Ref<engine::SceneObject> GetTemplateForPart(std::string_view partName) const;
    /// Ignores a slot with no entry.
    void SetTemplateForPart(std::string_view partName, std::string templateName);

    /// As a number, with `Silenced` as 0 or 1. None for what is no number.
    std::optional<float> GetParamValue(WeaponParam param) const;
    /// The other set's values less these.
    WeaponParams DifferenceTo(const WeaponParams& other) const;
    /// At least as good in damage, range, stability, zoom and clip.
    bool IsBetterThan(const WeaponParams& other) const;
    WeaponParams Clone() const { return *this; }

private:
    bool UsesABReloadTime() const;

    int _level = 0;
    float _range = 0;
    float _fireRate = 0;
    int _shotCount = 0;
    float _spread = 0;
    bool _silenced = false;
    float _damage = 0;
    float _damageMultiplier = 1;
    float _WorldOpsDamageMultiplier = 1;
    float _headshotDamageBonus = 0;
    float _stability = 0;
    int _clipSize = 0;
    float _reloadTime = 0;
    float _abReloadTime = 0;
    bool _useABReloadTime = false;
    float _maxZoom = 0;
    int _zoomLevels = 0;
    std::vector<WeaponPartTemplate> _partTemplates;
};

}  // namespace quorrel
