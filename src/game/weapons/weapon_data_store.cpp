/*
 * Works out what a weapon costs in each currency, whether it can be had at all, and what a
 * purchase or a discount changes on it. A price goes from the stored cost to an integral cost,
 * where currency rules and the cost multiplier apply, and then to the final cost, where the
 * discount applies; a price that is missing at one stage stays missing in the later ones. Two
 * remote lists bear on the answers: one opens weapons of limited availability, the other makes
 * hard currency weapons of those with no currency. Availability, sales and store text build on the
 * same checks.
 */
#include <algorithm>

#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/utils/big_numbers.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"
#include "game/services/config/remote_config.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

using Ovix::Modules::RemoteConfig;

std::optional<int> Multiplied(std::optional<int> price, float multiplier) {
    return price ? std::optional(engine::ToInt(static_cast<float>(*price) * multiplier)) : std::nullopt;
}

// Rounds up, so a fraction left by the discount is charged in full: 99 at a discount of 0.25 is
// 74.25 and becomes 75. A positive price thus stays at least 1 for any discount below 1.
std::optional<int> Discounted(std::optional<int> price, float discount) {
    return price ? std::optional(engine::CeilToInt(static_cast<float>(*price) * (1 - discount))) : std::nullopt;
}

// Picked by the price's type: 64-bit soft currency prices come here, while hard and PVP prices are
// `int` and take the overload above.
std::optional<int64_t> Discounted(std::optional<int64_t> price, float discount) {
    if (!price) {
        return {};
    }
    return BigNumberFormatting::LongFormattingExtension::CeilingToSix(static_cast<float>(*price) * (1 - discount));
}

bool Lists(const WeaponData::WeaponAvailabilityConfig& config, const std::string& key) {
    return std::ranges::find(config.availableKeys, key) != config.availableKeys.end();
}

}  // namespace

void WeaponData::WeaponAvailabilityConfig::Describe(engine::Type<WeaponAvailabilityConfig>& type) {
    type.Field("AvailableKeys", &WeaponAvailabilityConfig::availableKeys);
}

std::shared_ptr<const WeaponData::WeaponAvailabilityConfig> WeaponData::Config() {
    return RemoteConfig::Get<WeaponAvailabilityConfig>("WeaponAvailability");
}

std::shared_ptr<const WeaponData::WeaponHardCurrencyOverride> WeaponData::HardConfig() {
    return RemoteConfig::Get<WeaponHardCurrencyOverride>("WeaponHardCurrencyOverride");
}

// Matches on the unique id, whereas `Available` looks up `_limitedAvailabilityKey` in the other
// list.
bool WeaponData::IsHardCurrencyOverridden() const {
    return Lists(*HardConfig(), UniqueId());
}

WeaponData::WeaponCurrencyType WeaponData::CurrencyType() const {
    // The list only fills in for a weapon with no currency; one that names its currency keeps it
    // even when listed.
    return _currencyType == WeaponCurrencyType::None && IsHardCurrencyOverridden() ? WeaponCurrencyType::HardWeapon
                                                                                   : _currencyType;
}

float WeaponData::CostMultiplier() const {
    return App::UseNewWeaponCost() ? _ABTestCostMultiplier : 1;
}

// The lock matters twice: it removes the soft price in `IntegralSoftCurrencyCost` and, for a
// weapon sold for soft currency alone, opens the hard price in `IntegralHardCurrencyCost`.
bool WeaponData::IsSoftCurrencyPurchaseLocked() const {
    const WeaponCurrencyType type = CurrencyType();
    return (type == WeaponCurrencyType::SoftWeapon || type == WeaponCurrencyType::SoftHardWeapon) &&
           App::SuperiorTierWeaponsOnlyBuyableWithHard() && !IsTierUsable();
}

std::optional<int64_t> WeaponData::IntegralSoftCurrencyCost() const {
    const std::optional<int64_t> price = RawSoftCurrencyCost();
    if (!price || IsSoftCurrencyPurchaseLocked()) {
        return {};
    }
    return engine::ToLong(static_cast<float>(*price) * CostMultiplier());
}

// Leaves out the lock but keeps the multiplier, so a price can still be given where
// `IntegralSoftCurrencyCost` has none.
std::optional<int64_t> WeaponData::IntegralSoftCurrencyCostValueEvenIfLocked() const {
    const std::optional<int64_t> price = RawSoftCurrencyCost();
    return price ? std::optional(engine::ToLong(static_cast<double>(*price) * CostMultiplier())) : std::nullopt;
}

std::optional<int> WeaponData::IntegralHardCurrencyCost() const {
    // A weapon sold for soft currency shows its hard price only while the soft one is locked, so
    // it doesn't offer both. The other currency types go straight to the stored hard cost, which
    // may itself be missing.
    if (CurrencyType() == WeaponCurrencyType::SoftWeapon && !IsSoftCurrencyPurchaseLocked()) {
        return {};
    }
    return Multiplied(RawHardCurrencyCost(), CostMultiplier());
}

std::optional<int> WeaponData::IntegralPVPCurrencyCost() const {
    return Multiplied(_storeInfo.PVPCurrencyCost(), CostMultiplier());
}

std::optional<int64_t> WeaponData::SoftCurrencyCost() const {
    return SoftCurrencyCostAt(_discount);
}

// Prices the weapon at a discount other than its own without touching `_discount`, and so without
// a change notification.
std::optional<int64_t> WeaponData::SoftCurrencyCostAt(float discount) const {
    return Discounted(IntegralSoftCurrencyCost(), discount);
}

std::optional<int64_t> WeaponData::SoftCurrencyCostEvenIfLocked() const {
    return Discounted(IntegralSoftCurrencyCostValueEvenIfLocked(), _discount);
}

std::optional<int> WeaponData::HardCurrencyCost() const {
    return HardCurrencyCostAt(_discount);
}

std::optional<int> WeaponData::PVPCurrencyCost() const {
    return PVPCurrencyCostAt(_discount);
}

std::optional<int> WeaponData::HardCurrencyCostAt(float discount) const {
    return Discounted(IntegralHardCurrencyCost(), discount);
}

std::optional<int> WeaponData::PVPCurrencyCostAt(float discount) const {
    return Discounted(IntegralPVPCurrencyCost(), discount);
}

std::vector<IapDefinition*> WeaponData::AllIapIds() {
    IapDefinition* id = IapId();
    return id ? std::vector{id} : std::vector<IapDefinition*>();
}

bool WeaponData::CanBuyApply(int quantity) const {
    return !IsSubscriberOnly() && CanAdd(quantity);
}

// Checks nothing itself; subscriber-only weapons and the limit on the amount are the business of
// `CanBuyApply`.
void WeaponData::BuyApply(int quantity) {
    SetLongAmount(LongAmount() + quantity);
}

std::vector<engine::Ref<IBuyable>> WeaponData::Buyables() {
    std::vector<engine::Ref<IBuyable>> buyables{static_cast<IBuyable*>(this)};
    for (IBuyable& part : PartsUpgrades()) {
        // Takes the address of the element in the weapon's own list, not of a copy, so a change
        // through the buyable reaches the weapon's part.
        buyables.emplace_back(&part);
    }
    return buyables;
}

void WeaponData::SetDiscount(float discount) {
    if (discount == _discount) {
        return;
    }
    _discount = discount;
    // A discount of 0 has no end, so its date goes too. This comes before the notification, so
    // that listeners don't see an old date beside the new discount.
    if (discount == 0) {
        _discountExpireDate = {};
    }
    BuyApplyChanged();
}

bool WeaponData::Available() const {
    // One reason is enough. Ownership comes first, so a weapon the player has stays available
    // after its key leaves the remote list.
    return Owned() || !LimitedAvailability() || Lists(*Config(), _limitedAvailabilityKey) || _forceAvailable ||
           IsHardCurrencyOverridden();
}

void WeaponData::SetForceAvailable(bool available) {
    // The exchange stores the new value before comparing the old one, so the handler already sees
    // the new state and a repeated call raises nothing.
    if (std::exchange(_forceAvailable, available) != available) {
        OnAvailabilityChanged();
    }
}

bool WeaponData::IsPvpWeaponOfferWeapon() const {
    const engine::Ref<Offers> offers = App::Offers();
    return offers && offers->PvpWeaponOffer().CurrentOffer() == this;
}

bool WeaponData::IsSubscriberOnly() const {
    if (!App::IsValid()) {
        return _isSubscriptionOnly;
    }
    // The arena's weapon offer sells it to anyone.
    return _isSubscriptionOnly && SinglePlayerSubscriptionInteractor::IsEnabled() && !IsPvpWeaponOfferWeapon();
}

bool WeaponData::IsCurrentLimitedTimeEventWeapon() const {
    const engine::Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    // The checks run in this order because the event's weapons are read through both pointers
    // below.
    if (!events || !events->IsEnabled() || !events->CurrentEvent()) {
        return false;
    }
    return std::ranges::any_of(events->CurrentEvent()->AllWeapons(),
                               [this](const engine::Ref<WeaponData>& prize) { return prize == this; });
}

bool WeaponData::CandidateForSales() const {
    return !_isSpecial && !LimitedAvailability() && !Owned() && !LockedByTier() && !IsSubscriberOnly();
}

std::string WeaponData::AdditionalStoreInfo() const {
    if (!App::IsValid()) {
        return _additionalStoreInfo.key;
    }
    const engine::Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor();
    // Without an interactor this is false, so a subscription-only weapon keeps its own text unless
    // it is overridden or on offer in the arena.
    const bool subscribedOrClosed =
        subscription && (subscription->IsSubscriber() || !SinglePlayerSubscriptionInteractor::IsEnabled());
    return IsHardCurrencyOverridden() || (_isSubscriptionOnly && subscribedOrClosed) || IsPvpWeaponOfferWeapon()
               ? ""
               : _additionalStoreInfo.key;
}

}  // namespace quorrel
