/*
 * Reads, converts and compares the numbers of one parameter set. Damage and stability are kept as
 * ratings and turned into health or a normalized value on request. Reload time has two stored
 * fields, and the getter and the setter agree on which is in use, so other code should go through
 * them. `GetParamValue` gives the same values by enum for code that loops over parameters.
 */
#include "game/weapons/weapon_params.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/type.h"
#include "game/core/app_switches.h"

namespace quorrel {
namespace {

// Slack when stabilities are compared: 7.996 still passes against 8, while 7.99 doesn't.
constexpr float StabilityTolerance = 0.005f;

double HealthForRating(float rating) {
    // A rating of 200 gives 100 health, 400 gives 200, and 0 still gives 50.
    return 100 * std::pow(2.0, rating / 200 - 1);
}

}  // namespace

void WeaponPartTemplate::Describe(engine::Type<WeaponPartTemplate>& type) {
    type.Field("name", &WeaponPartTemplate::name).Required();
    type.Field("templateName", &WeaponPartTemplate::templateName).Required();
}

void WeaponParams::Describe(engine::Type<WeaponParams>& type) {
    type.Field("level", &WeaponParams::_level);
    type.Field("range", &WeaponParams::_range);
    type.Field("fireRate", &WeaponParams::_fireRate);
    type.Field("shotCount", &WeaponParams::_shotCount);
    type.Field("spread", &WeaponParams::_spread);
    type.Field("silenced", &WeaponParams::_silenced);
    type.Field("damage", &WeaponParams::_damage);
    type.Field("damageMultiplier", &WeaponParams::_damageMultiplier);
    type.Field("WorldOpsDamageMultiplier", &WeaponParams::_WorldOpsDamageMultiplier);
    type.Field("headshotDamageBonus", &WeaponParams::_headshotDamageBonus);
    type.Field("stability", &WeaponParams::_stability);
    type.Field("clipSize", &WeaponParams::_clipSize);
    type.Field("reloadTime", &WeaponParams::_reloadTime);
    type.Field("abReloadTime", &WeaponParams::_abReloadTime);
    type.Field("useABReloadTime", &WeaponParams::_useABReloadTime);
    type.Field("maxZoom", &WeaponParams::_maxZoom);
    type.Field("zoomLevels", &WeaponParams::_zoomLevels);
    type.Field("partTemplates", &WeaponParams::_partTemplates);
}

// Takes both the set's own flag and the global switch. The switch is read on each call, so the
// field in use follows it.
bool WeaponParams::UsesABReloadTime() const {
    return _useABReloadTime && AppSwitches::LessReloadAtStart();
}

float WeaponParams::ReloadTime() const {
    const float seconds = UsesABReloadTime() ? _abReloadTime : _reloadTime;
    // A time of 0 means none was given. Returned as it is, it would pass for an instant reload,
    // the best there could be.
    return seconds == 0 ? std::numeric_limits<float>::max() : seconds;
}

void WeaponParams::SetReloadTime(float seconds) {
    (UsesABReloadTime() ? _abReloadTime : _reloadTime) = seconds;
}

double WeaponParams::ExpDamage() const {
    return HealthForRating(_damage);
}

double WeaponParams::DamageOutput(bool isHeadshot, bool isWorldOps, bool isArena) const {
    if (isArena) {
        // The arena takes the rating itself as the damage, without the exponential, the headshot
        // bonus or either multiplier: a rating of 300 does 300 to the head and 150 elsewhere.
        return isHeadshot ? _damage : _damage / 2;
    }
    // The bonus joins the rating before the exponential, so it multiplies the damage: with a
    // rating of 200, a bonus of 200 lifts 100 to 200. The world ops multiplier replaces the usual
    // one; they don't stack.
    return HealthForRating(isHeadshot ? _damage + _headshotDamageBonus : _damage) *
           (isWorldOps ? _WorldOpsDamageMultiplier : _damageMultiplier);
}

float WeaponParams::GetZoom(int level) const {
    if (level < 1) {
        return 1;
    }
    // The ratio between neighbouring levels grows with the maximum: 2 at a zoom of 5, 3 at 20.
    // With a maximum of 20 and two levels, level 2 gives 20 and level 1 about 6.7. The level has
    // no upper cap, so one beyond `_zoomLevels` goes past the maximum.
    const float stepFactor = (_maxZoom - 5) / 15 + 2;
    return _maxZoom * std::pow(stepFactor, static_cast<float>(level - _zoomLevels));
}

std::string WeaponParams::GetTemplateNameForPart(std::string_view partName) const {
    const auto entry = std::ranges::find(_partTemplates, partName, &WeaponPartTemplate::name);
    if (entry == _partTemplates.end()) {
        return {};
    }
    // The muzzle needs an entry of its own to get this far. The second lookup can't recurse again,
    // since its name isn't the muzzle's, and it gives an empty name if the silencer has no entry.
    return _silenced && partName == "Muzzle" ? GetTemplateNameForPart("Silencer") : entry->templateName;
}

void WeaponParams::SetTemplateForPart(std::string_view partName, std::string templateName) {
    const auto entry = std::ranges::find(_partTemplates, partName, &WeaponPartTemplate::name);
    if (entry != _partTemplates.end()) {
        entry->templateName = std::move(templateName);
    }
}

std::optional<float> WeaponParams::GetParamValue(WeaponParam param) const {
    using enum WeaponParam;
    switch (param) {
        case Level:
            return static_cast<float>(_level);
        case Range:
            return _range;
        case FireRate:
            return _fireRate;
        case Silenced:
            return _silenced ? 1.0f : 0.0f;
        case Damage:
            return _damage;
        case HeadshotDamageBonus:
            return _headshotDamageBonus;
        case Stability:
            return _stability;
        case NormalizedStability:
            // `this->` is needed because `using enum` brings in an enumerator of the same name,
            // which hides the method.
            return this->NormalizedStability();
        case ClipSize:
            return static_cast<float>(_clipSize);
        case ReloadTime:
            return this->ReloadTime();
        case MaxZoom:
            return _maxZoom;
        case ZoomLevels:
            return static_cast<float>(_zoomLevels);
        case ShotCount:
            return static_cast<float>(_shotCount);
        case Spread:
            return _spread;
        // `PartTemplates` ends up here, so callers that dereference the result must not ask for
        // it.
        default:
            return {};
    }
}

WeaponParams WeaponParams::DifferenceTo(const WeaponParams& other) const {
    WeaponParams difference;
    difference._level = other._level - _level;
    difference._range = other._range - _range;
    difference._fireRate = other._fireRate - _fireRate;
    difference._shotCount = other._shotCount - _shotCount;
    difference._spread = other._spread - _spread;
    // A flag can't be subtracted, so it is set if either side is silenced. The damage multipliers
    // and part templates are left at their defaults.
    difference._silenced = other._silenced || _silenced;
    difference._damage = other._damage - _damage;
    difference._headshotDamageBonus = other._headshotDamageBonus - _headshotDamageBonus;
    difference._stability = other._stability - _stability;
    difference._clipSize = other._clipSize - _clipSize;
    difference.SetReloadTime(other.ReloadTime() - ReloadTime());
    difference._maxZoom = other._maxZoom - _maxZoom;
    difference._zoomLevels = other._zoomLevels - _zoomLevels;
    return difference;
}

bool WeaponParams::IsBetterThan(const WeaponParams& other) const {
    // Equal sets pass in both directions, so this is no strict ordering to sort by. Fire rate and
    // reload time have no say.
    return _damage >= other._damage && _range >= other._range && _stability >= other._stability - StabilityTolerance &&
           _maxZoom >= other._maxZoom && _clipSize >= other._clipSize;
}

}  // namespace quorrel
