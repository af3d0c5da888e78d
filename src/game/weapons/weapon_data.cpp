/*
 * Ties a weapon's authored data to its members and answers questions about its tier, firing traits
 * and parameters. Many answers combine authored fields with live state read through App, such as
 * test flags, the player's progress tier and the equipped mods, so they can change from one call
 * to the next. OnEnable checks the data and binds the parts to the weapon, and OnDisable undoes
 * the binding and drops session state. The spread getters share one helper, which decides whether
 * a mod's values replace the weapon's own.
 */
#include "game/weapons/weapon_data.h"

#include <algorithm>
#include <limits>

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/gear/mods/kinds/stat_mods.h"
#include "game/gear/mods/mod_manager.h"
#include "game/persistence/profile/profile.h"

namespace quorrel {

using ModulesVantor::HapticPlugin::HapticPlugin::HapticFeedbackKind;

const engine::Registered<WeaponData> registered;

// Only authored fields are listed. The upgrade levels, the discount and its expiry, the forced
// availability and the two dates are state that changes at run time, and stay out of this table.
void WeaponData::Describe(engine::Type<WeaponData>& type) {
    type.Base<ItemData>();
    type.Field("storeInfo", &WeaponData::_storeInfo);
    type.Field("currencyType", &WeaponData::_currencyType);
    type.Field("category", &WeaponData::_category);
    type.Field("isSpecial", &WeaponData::_isSpecial);
    type.Field("baseParams", &WeaponData::_baseParams);
    type.Field("ABbaseParams", &WeaponData::_ABbaseParams);
    type.Field("partsUpgrades", &WeaponData::_partsUpgrades);
    type.Field("ABPartsUpgrades", &WeaponData::_ABPartsUpgrades);
    type.Field("templateName", &WeaponData::_templateName);
    type.Field("templateStoreName", &WeaponData::_templateStoreName);
    type.Field("additionalTemplateStoreName", &WeaponData::_additionalTemplateStoreName);
    type.Field("thumbnailName", &WeaponData::_thumbnailName);
    type.Field("automaticFire", &WeaponData::_automaticFire);
    type.Field("focusable", &WeaponData::_focusable);
    type.Field("allowHipShot", &WeaponData::_allowHipShot);
    type.Field("spreadCurve", &WeaponData::_spreadCurve);
    type.Field("spreadDamageFalloff", &WeaponData::_spreadDamageFalloff);
    type.Field("damageOverDistance", &WeaponData::_damageOverDistance);
    type.Field("spreadMaxHits", &WeaponData::_spreadMaxHits);
    type.Field("spreadSensivity", &WeaponData::_spreadSensivity);
    type.Field("spreadRecoverSpeed", &WeaponData::_spreadRecoverSpeed);
    type.Field("showLimitedLabel", &WeaponData::_showLimitedLabel);
    type.Field("tier", &WeaponData::_tier);
    type.Field("disableKillcam", &WeaponData::_disableKillcam);
    type.Field("limitedAvailabilityKey", &WeaponData::_limitedAvailabilityKey);
    type.Field("additionalStoreInfo", &WeaponData::_additionalStoreInfo);
    type.Field("overrideDiscountShown", &WeaponData::_overrideDiscountShown);
    type.Field("ABTestCostMultiplier", &WeaponData::_ABTestCostMultiplier);
    type.Field("isSubscriptionOnly", &WeaponData::_isSubscriptionOnly);
    type.Field("specialAttributes", &WeaponData::_specialAttributes);
}

void WeaponData::OnEnable() {
    ItemData::OnEnable();
    // The test set is optional, but one that is present must have part templates too. The check
    // comes before the binding, so rejected data throws with no part bound by this call.
    if (_baseParams.PartTemplates().empty() || (_ABbaseParams && _ABbaseParams->PartTemplates().empty())) {
        throw WeaponParamsException("Part prefabs is empty");
    }
    // Both tables are bound whichever one the test flag selects, because that flag is read at each
    // call and not fixed here.
    for (auto* parts : {&_partsUpgrades, &_ABPartsUpgrades}) {
        for (UpgradablePart& part : *parts) {
            part.Bind(*this);
        }
    }
}

// Runs in the reverse order of OnEnable: the parts are unbound and the session state dropped
// first, and the base class is disabled last.
void WeaponData::OnDisable() {
    for (auto* parts : {&_partsUpgrades, &_ABPartsUpgrades}) {
        for (UpgradablePart& part : *parts) {
            part.Unbind();
        }
    }
    BuyApplyChanged.Clear();
    // Written directly and not through SetForceAvailable, so OnAvailabilityChanged is not raised
    // from here.
    _forceAvailable = false;
    _discount = 0;
    _upgradeLevels.reset();
    ItemData::OnDisable();
}

void WeaponData::OnAmountChanged(int oldAmount, int newAmount) {
    ItemData::OnAmountChanged(oldAmount, newAmount);
    // Only a first acquisition, from 0 to 1, resets the parts. The event below follows the reset,
    // so its listeners find the parts already reset; it is also raised for other changes, such as
    // 1 to 0.
    if (oldAmount == 0 && newAmount == 1) {
        ResetParts();
    }
    BuyApplyChanged();
}

// The test set needs both the flag and authored data; with either one absent, the ordinary set
// serves. The result refers to a member, so it must not outlive the weapon.
const WeaponParams& WeaponData::BaseParams() const {
    return _ABbaseParams && App::OverpoweredHardWeapons() ? *_ABbaseParams : _baseParams;
}

std::string WeaponData::WeaponCategoryText() const {
    return _isSpecial ? "" : PureWeaponCategoryText();
}

std::string WeaponData::CategoryText(Category category) {
    // The position in this array is the numeric value of the category, so a new category needs its
    // key at the matching place. A value past the end makes at() throw std::out_of_range.
    static constexpr std::array Keys{"", "WeaponCategoryVantor", "WeaponCategoryAssault", "WeaponCategoryShotgun",
                                     "WeaponCategoryPistol"};
    return widgets::Localization::Get(Keys.at(static_cast<size_t>(category)));
}

std::vector<int> WeaponData::TierRange() const {
    std::vector<int> tiers;
    for (const std::string& piece : engine::Split(_tier, "-")) {
        // A piece that is not a number counts as tier 0 and is not dropped, so the list keeps one
        // entry for each piece.
        tiers.push_back(engine::TryParseInt(piece).value_or(0));
    }
    // MinTier and MaxTier take the front and the back of this list, so they rely on the sort:
    // "4-2" gives {2, 4}, with a minimum of 2 and a maximum of 4.
    std::ranges::sort(tiers);
    return tiers;
}

// Reaching the bottom of the range is enough: a weapon of tier "2-4" is usable from progress tier
// 2.
bool WeaponData::IsTierUsable() const {
    return App::User()->CurrentProgressTier() >= MinTier();
}

bool WeaponData::LockedByTier() const {
    return App::BlockBuyWeaponTiers() && !IsTierUsable();
}

// Use is blocked only in a progress level that has a region. Either flag will do, so blocking
// purchases by tier also blocks use there.
bool WeaponData::BlockedUseByTier() const {
    const engine::Ref<LevelData> level = App::SelectedLevel();
    return level && level->Region() && level->IsProgressLevel() &&
           (App::BlockUseWeaponTiers() || App::BlockBuyWeaponTiers()) && !IsTierUsable();
}

// Takes the top of each range, so "2-4" counts as 4. Special weapons are passed over, and the
// result is 0 if there are no others.
int WeaponData::HighestTierAvailable() {
    int highest = 0;
    for (const engine::Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
        if (!weapon->IsSpecial()) {
            highest = std::max(highest, weapon->MaxTier());
        }
    }
    return highest;
}

bool WeaponData::SemiAutomatic() const {
    const bool hasBolt = _category == Category::VantorRifle || _category == Category::Shotgun;
    // False only when all three hold: the test flag is on, the category is one of the two with a
    // bolt, and the currency type is not HardWeapon.
    return !App::OverpoweredHardWeapons() || !hasBolt || CurrencyType() == WeaponCurrencyType::HardWeapon;
}

HapticFeedbackKind WeaponData::HapticKind() const {
    return _category == Category::AssaultRifle ? HapticFeedbackKind::Short : HapticFeedbackKind::Regular;
}

namespace {

/// The split-shot mod while it is at work in this level: any weapon but a shotgun takes the pellets' behaviour from it.
engine::Ref<Player::Mods::SplitShotMod> ActiveSplitShot(const WeaponData& weapon) {
    const engine::Ref<Player::Mods::ModManager> mods = App::ModManager();
    engine::Ref<Player::Mods::SplitShotMod> split;
    // The order matters: CheckEquippedMod fills in `split`, which CanApplySplit is then called on,
    // and the test of `mods` guards the call through it.
    if (weapon.WeaponCategory() == WeaponCategory::Shotgun || !mods || !mods->CheckEquippedMod(&split) ||
        !split->CanApplySplit()) {
        return nullptr;
    }
    return split;
}

}  // namespace

// This getter and the five after it look the mod up at each call, so equipping or removing it
// takes effect at the next call with nothing to refresh.
const engine::Curve& WeaponData::SpreadCurve() const {
    const engine::Ref<Player::Mods::SplitShotMod> split = ActiveSplitShot(*this);
    return split ? split->SpreadCurve() : _spreadCurve;
}

const engine::Curve& WeaponData::DamageFalloffCurve() const {
    const engine::Ref<Player::Mods::SplitShotMod> split = ActiveSplitShot(*this);
    return split ? split->DamageFalloffCurve() : _spreadDamageFalloff;
}

const engine::Curve& WeaponData::DamageOverDistanceCurve() const {
    const engine::Ref<Player::Mods::SplitShotMod> split = ActiveSplitShot(*this);
    return split ? split->DamageOverDistanceCurve() : _damageOverDistance;
}

VantorUtils::Range WeaponData::SpreadMaxHits() const {
    const engine::Ref<Player::Mods::SplitShotMod> split = ActiveSplitShot(*this);
    return split ? split->SpreadMaxHits() : _spreadMaxHits;
}

float WeaponData::SpreadSensivity() const {
    const engine::Ref<Player::Mods::SplitShotMod> split = ActiveSplitShot(*this);
    return split ? split->SpreadSensitivity() : _spreadSensivity;
}

float WeaponData::SpreadRecoverSpeed() const {
    const engine::Ref<Player::Mods::SplitShotMod> split = ActiveSplitShot(*this);
    return split ? split->SpreadRecoverSpeed() : _spreadRecoverSpeed;
}

std::optional<float> WeaponData::GetParamDefaultValue(Param param) {
    switch (param) {
        case Param::Range:
        case Param::Damage:
        case Param::Stability:
        case Param::NormalizedStability:
        case Param::MaxZoom:
        case Param::ClipSize:
            return 0.0f;
        case Param::ReloadTime:
            // A shorter reload is better, so the limit that asks nothing is the largest float:
            // through ParamIsEnough, a reload of 2.5 passes against it. For the parameters above,
            // 0 plays that part.
            return std::numeric_limits<float>::max();
        default:
            // An empty optional never equals a float, so ParamIsDefault is false for these
            // parameters whatever the value.
            return {};
    }
}

// Equal values are enough in both directions. A reload time of 2.0 satisfies 2.5, while a damage
// of 40 does not satisfy 50.
bool WeaponData::ParamIsEnough(Param param, float current, float other) {
    return ParamLessIsBetter(param) ? current <= other : current >= other;
}

}  // namespace quorrel
