#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/platform/device.h"
#include "engine/scene/object.h"

namespace quorrel {

class Iap;

/// What the buy widgets are told about one store id, also known as `Iap::ProductInfo`.
struct IapProductInfo {
    /// Empty if it is not known.
    std::string Price() const;

    std::string productId;
    std::string title;
    std::string description;
    std::string currencyCode;
};

/// A real-money product, also known as `Iap::Id`. Two are the same only if they are the same object.
class IapDefinition {
public:
    /// The store ids on one platform.
    struct PlatformId {
        static void Describe(engine::Type<PlatformId>& type);

        engine::Platform platform = engine::Platform::Android;
        /// With quantities, a pattern in which "{0}" stands for one of them, or for nothing.
        std::string id;
        std::vector<int> quantities;
    };

    static void Describe(engine::Type<IapDefinition>& type);

    bool HasValue() const { return !_defaultId.empty() || !_platformIds.empty(); }
    /// That of the item that sells it; empty until the store has started.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool Consumable() const { return _consumable; }
    bool Subscription() const { return _subscription; }
    bool IsOneTime() const { return !_consumable && !_subscription; }
    bool HasFreeTrial() const { return _hasFreeTrial; }
    /// The price that is shown, in whole units of money.
    int ExpectedPriceTier() const { return _expectedPriceTier; }
    std::string SimulatedPrice() const { return std::to_string(_expectedPriceTier); }
    /// The group of the pricing test that this variant is for.
    int BaseIapPrice() const { return _baseIapPrice; }

    /// The store id, on this platform, under which that quantity is sold.
    std::string Item(int quantity) const;
    std::vector<std::string> GetProductsIds() const;
    /// 0 for a store id that is not this product's.
    int ExtractQuantity(std::string_view storeId) const;

    /// None until the store has started. Valid as long as the application root.
    const IapProductInfo* GetProductInfo(int quantity) const;
    void SetProductInfoProvider(Iap& provider);

private:
    const PlatformId* CurrentPlatformId() const;

    std::string _defaultId;
    bool _consumable = false;
    bool _subscription = false;
    bool _hasFreeTrial = false;
    int _expectedPriceTier = 0;
    int _baseIapPrice = 0;
    std::vector<PlatformId> _platformIds;

    std::string _name;
    engine::Ref<Iap> _productInfoProvider;
};

/// A product that has been paid for, also known as `Iap::Transaction`.
struct IapTransaction {
    /// One with a fresh id.
    static IapTransaction Create(IapDefinition* id, int quantity = 1);

    std::string ProductId() const { return id != nullptr ? id->Item(quantity) : ""; }

    /// None if the game sells no such product.
    IapDefinition* id = nullptr;
    int quantity = 1;
    /// The key of the purchase history.
    std::string transactionId;
    /// The publisher's, if it went through the publisher.
    std::string orderId;
    /// Only for a subscription.
    std::optional<engine::DateTime> expiresAt;
};

/// The outcome of a real-money purchase, also known as `Iap::BuyResult`.
enum class IapBuyResult {
    Unknown = 0,
    Succeeded = 1,
    Disabled = -1,
    Error = -2,
    ErrorConnectionDisabled = -3,
    ErrorProductList = -4,
    Timeout = -10,
    Cancelled = -11,
    Pending = -12,
    ValidationFailed = -13,
};

}  // namespace quorrel
