#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "game/persistence/profile/patent.h"

namespace quorrel {

class IapDefinition;

/// Anything the store sells, also known as `Store::IBuyable`. Whatever implements it is `engine::Tracked`, so a `Ref`
/// can hold it. Prices are for one unit; none means that it is not sold for that currency.
class IBuyable {
public:
    virtual ~IBuyable() = default;

    /// What it gives, or whether it can be bought, has changed.
    engine::Event<> BuyApplyChanged;

    /// The asset's name, for logs and analytics.
    virtual std::string BuyableName() const = 0;
    /// What the store and the save know it by.
    virtual std::string UniqueId() const = 0;

    /// The real-money product to buy now, or none.
    virtual IapDefinition* IapId() = 0;
    /// Every product that it may use, the main one first.
    virtual std::vector<IapDefinition*> AllIapIds() = 0;

    virtual std::optional<int64_t> SoftCurrencyCost() const = 0;
    virtual std::optional<int> HardCurrencyCost() const = 0;
    virtual std::optional<int> PVPCurrencyCost() const = 0;
    /// The soft price is shown, but may not be used yet.
    virtual bool IsSoftCurrencyPurchaseLocked() const { return false; }
    virtual Patent PatentRequired() const = 0;

    /// How long a purchase with soft or arena currency takes to arrive.
    virtual engine::TimeSpan DeliveryTime() const = 0;
    /// In hard currency, for a whole delivery.
    virtual std::optional<int> SkipDeliveryCost() const = 0;
    /// None if skipping is not offered.
    virtual std::optional<int> RemainingSkipDeliveryCost(engine::TimeSpan /*remainingTime*/) const { return {}; }

    virtual bool CanBuyApply(int quantity) const = 0;
    /// Gives the player what was bought.
    virtual void BuyApply(int quantity) = 0;
    /// Only for what runs out.
    virtual void UpdateTime(engine::DateTime /*expiresAt*/) {}
};

/// What can be sold at a discount. The prices of `IBuyable` are the discounted ones, the integral prices the full ones.
class IDiscountableBuyable : public IBuyable {
public:
    virtual std::optional<int64_t> IntegralSoftCurrencyCost() const = 0;
    virtual std::optional<int> IntegralHardCurrencyCost() const = 0;
    virtual std::optional<int> IntegralPVPCurrencyCost() const = 0;

    /// 0 to 1.
    virtual float Discount() const = 0;
    virtual void SetDiscount(float discount) = 0;
    /// Above 0, the discount to show in place of the real one.
    virtual float OverrideShownDiscount() const = 0;
};

/// An item that brings things to sell with it; the inventory registers them with the store.
class IBuyableSequence {
public:
    virtual ~IBuyableSequence() = default;

    virtual std::vector<engine::Ref<IBuyable>> Buyables() = 0;
};

/// What has a title in the player's language.
class ITitled {
public:
    virtual ~ITitled() = default;

    virtual std::string Title() const = 0;
};

}  // namespace quorrel
