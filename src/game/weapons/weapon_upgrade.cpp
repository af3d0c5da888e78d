/*
 * Applies one upgrade step of a weapon part to a parameter set, and works out the step's prices
 * and delivery time. Each numeric parameter has a scale and a bias, and `Compute` runs them on the
 * values it is given, so steps applied in turn build on each other. `Bind` must come before the
 * hard and PVP prices and the delivery time are asked for, because they look at the weapon or the
 * part's name. Progress tier, global switches and the subscription are read at each call, so the
 * answers can change during play.
 */
#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/weapons/weapon_data.h"

void engine::Codec<quorrel::WeaponUpgrade::ScaleBias>::Read(quorrel::WeaponUpgrade::ScaleBias& value,
                                                            const JsonReader& from, const Reading&) {
    // Clears what the value held before, so a member absent from the JSON gets its default.
    value = {};
    // A bare number is short for a bias alone: 5 means the same as an object with only a bias of
    // 5.
    if (from.Value().IsNumber()) {
        value.bias = from.Float();
        return;
    }
    // Has to precede the loop, which takes any name other than "scale" for the bias.
    from.AllowOnly({"scale", "bias"});
    for (const JsonReader& member : from.Members()) {
        (member.Name() == "scale" ? value.scale : value.bias) = member.Float();
    }
}

namespace quorrel {
namespace {

/// Each tier above this one adds a quarter to the delivery time, for players in the delay test.
constexpr int LastUndelayedTier = 3;
constexpr float DelayPerTier = 0.25f;

std::optional<int> ScaledPrice(std::optional<int> price, float multiplier) {
    if (!price) {
        return {};
    }
    // Never below 1, so no multiplier makes a step free: 1 at 0.25 still costs 1, and so does a
    // stored price of 0. Only a missing price stays missing.
    return engine::ToInt(std::max(static_cast<float>(*price) * multiplier, 1.0f));
}

}  // namespace

int WeaponUpgrade::ScaleBias::Compute(int value) const {
    return engine::ToInt(Compute(static_cast<float>(value)));
}

void WeaponUpgrade::Describe(engine::Type<WeaponUpgrade>& type) {
    type.Field("range", &WeaponUpgrade::_range);
    type.Field("fireRate", &WeaponUpgrade::_fireRate);
    type.Field("shotCount", &WeaponUpgrade::_shotCount);
    type.Field("spread", &WeaponUpgrade::_spread);
    type.Field("silenced", &WeaponUpgrade::_silenced);
    type.Field("damage", &WeaponUpgrade::_damage);
    type.Field("headshotDamageBonus", &WeaponUpgrade::_headshotDamageBonus);
    type.Field("stability", &WeaponUpgrade::_stability);
    type.Field("clipSize", &WeaponUpgrade::_clipSize);
    type.Field("reloadTime", &WeaponUpgrade::_reloadTime);
    type.Field("abReloadTime", &WeaponUpgrade::_abReloadTime);
    type.Field("useABReloadTime", &WeaponUpgrade::_useABReloadTime);
    type.Field("maxZoom", &WeaponUpgrade::_maxZoom);
    type.Field("zoomLevels", &WeaponUpgrade::_zoomLevels);
    type.Field("templateName", &WeaponUpgrade::_templateName);
    type.Field("storeInfo", &WeaponUpgrade::_storeInfo);
}

// Keeps a bare pointer, so the weapon must outlive the step and stay at the same address, or be
// bound again.
void WeaponUpgrade::Bind(std::string partName, WeaponData& weapon) {
    _partName = std::move(partName);
    _weaponData = &weapon;
}

// Goes by this step's own flag, not by that of the parameters it is applied to.
const WeaponUpgrade::ScaleBias& WeaponUpgrade::ReloadTime() const {
    return _useABReloadTime && App::LessReloadAtStart() ? _abReloadTime : _reloadTime;
}

void WeaponUpgrade::Compute(WeaponParams& params, std::string_view partName) const {
    params.SetRange(_range.Compute(params.Range()));
    params.SetFireRate(_fireRate.Compute(params.FireRate()));
    params.SetShotCount(_shotCount.Compute(params.ShotCount()));
    params.SetSpread(_spread.Compute(params.Spread()));
    // Assigned, not accumulated: the last step applied decides whether the weapon is silenced, so
    // the order of parts matters.
    params.SetSilenced(_silenced);
    params.SetDamage(_damage.Compute(params.Damage()));
    params.SetHeadshotDamageBonus(_headshotDamageBonus.Compute(params.HeadshotDamageBonus()));
    params.SetStability(_stability.Compute(params.Stability()));
    params.SetClipSize(_clipSize.Compute(params.ClipSize()));
    params.SetReloadTime(ReloadTime().Compute(params.ReloadTime()));
    params.SetMaxZoom(_maxZoom.Compute(params.MaxZoom()));
    params.SetZoomLevels(_zoomLevels.Compute(params.ZoomLevels()));
    // A step without a model leaves the one set by the base weapon or an earlier step.
    if (!_templateName.empty()) {
        params.SetTemplateForPart(partName, _templateName);
    }
}

// Tests the stored time, not the adjusted `DeliveryTime`, so neither the delay nor a subscription
// affects which currencies are offered.
bool WeaponUpgrade::IsDelivered() const {
    return _storeInfo.DeliveryTime() > engine::TimeSpan::Zero();
}

bool WeaponUpgrade::HasOutgrownWeapon() const {
    // Reaching the weapon's highest tier is enough. The floor of 2 means a weapon that ends at
    // tier 1 isn't outgrown by a player still in tier 1.
    return App::User()->CurrentProgressTier() >= std::max(_weaponData->MaxTier(), 2);
}

std::optional<int64_t> WeaponUpgrade::SoftCurrencyCost() const {
    const std::optional<int64_t> price = RawSoftCurrencyCost();
    if (!price) {
        return {};
    }
    return engine::ToLong(static_cast<double>(*price) * App::WeaponUpgradeCostMultiplier());
}

std::optional<int> WeaponUpgrade::HardCurrencyCost() const {
    // The silencer skips the conditions below as well as the cost multiplier; it has a hard price
    // whenever one is stored.
    if (_partName == UpgradableWeaponPart::Silencer) {
        return ScaledPrice(RawHardCurrencyCost(), 1);
    }
    // One of three reasons opens the hard price: the step takes time to deliver, the player has
    // outgrown the weapon while the switch is on, or the weapon spans a range of tiers.
    if (IsDelivered() || (App::BuyUpgradesWithHardCurrencyEnabled() && HasOutgrownWeapon()) ||
        _weaponData->HasTierRange()) {
        return ScaledPrice(RawHardCurrencyCost(), App::WeaponUpgradeCostMultiplier());
    }
    return {};
}

std::optional<int> WeaponUpgrade::PVPCurrencyCost() const {
    // Looser than the hard price in that outgrowing the weapon needs no switch, and stricter in
    // that a tier range doesn't count.
    if (IsDelivered() || HasOutgrownWeapon()) {
        return ScaledPrice(_storeInfo.PVPCurrencyCost(), App::WeaponUpgradeCostMultiplier());
    }
    return {};
}

engine::TimeSpan WeaponUpgrade::DeliveryTime() const {
    engine::TimeSpan time = _storeInfo.DeliveryTime();
    const int delayedTiers = _weaponData->MinTier() - LastUndelayedTier;
    if (delayedTiers > 0 && App::IsWeaponUpgradeDelayEnabled()) {
        // A weapon that starts at tier 5 is two tiers over, so the factor is 1.5 and ten minutes
        // become fifteen.
        const float factor = 1 + DelayPerTier * static_cast<float>(delayedTiers);
        time = engine::TimeSpan::FromTicks(engine::ToLong(static_cast<double>(time.Ticks()) * factor));
    }
    // A subscriber's parts arrive sooner.
    const engine::Ref<SinglePlayerSubscriptionInteractor> subscription =
        App::IsValid() ? App::SinglePlayerSubscriptionInteractor() : nullptr;
    // Applied to the time that already includes the tier delay, so the two factors multiply. A
    // stored time of zero stays zero through both.
    if (subscription && subscription->IsSubscriber()) {
        time = engine::TimeSpan::FromTicks(
            engine::ToLong(static_cast<double>(time.Ticks()) * subscription->UpgradeTimeMultiplier()));
    }
    return time;
}

}  // namespace quorrel
