#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/store/currency.h"
#include "game/store/iap/iap_definition.h"
#include "game/store/store_order.h"

namespace quorrel {

class BuyableInfo;
class Iap;
class IapProcessing;
class StoreItemPackData;

namespace ZanthoExt::ZanthoX::Payment {
struct Outcome;
}

/// The one store service, on the application root: `App::Store()`. Everything for sale registers with it before the
/// saved game loads. It decides whether a purchase may happen, makes it, keeps the orders that wait for delivery, and
/// saves the game after each change. A refused purchase changes nothing.
class Store : public engine::Component, public ISaveable {
public:
    using IBuyable = quorrel::IBuyable;
    using IDiscountableBuyable = quorrel::IDiscountableBuyable;
    using BuyableInfo = quorrel::BuyableInfo;
    using Currency = StoreCurrency;
    using BuyResult = quorrel::BuyResult;
    using Order = StoreOrder;
    /// May be empty.
    using BuyCallback = std::function<void(BuyResult)>;

    enum class SaveTag { PendingOrders, IapNonConsumableLog, PurchaseHistory, PurchaseHistoryCompleteInfo };

    static void Describe(engine::Type<Store>& type);

    /// A purchase was applied or ordered, with its quantity.
    engine::Event<IBuyable&, int, Currency> ItemBought;
    /// What the item gives or costs may have changed.
    engine::Event<IBuyable&> ItemUpdated;
    /// With false about once a second while the order waits, and with true when it has been delivered.
    engine::Event<Order&, bool> OrderUpdated;

    void Register(engine::Ref<IBuyable> item) { _items.push_back(std::move(item)); }
    const std::vector<engine::Ref<IBuyable>>& Items() const { return _items; }
    /// These give none if no item fits.
    engine::Ref<IBuyable> FindItemById(std::string_view uniqueId) const;
    engine::Ref<IBuyable> GetItemWithIapId(const IapDefinition* id) const;

    /// An item that was never registered is an `Error`.
    BuyResult CanBuy(IBuyable* item, Currency currency, int quantity = 1) const;
    /// Calls `result` once: at once, or for real money after the outcome has been shown. Real money buys one unit.
    void Buy(IBuyable* item, const BuyCallback& result, Currency currency, int quantity = 1);

    // Real money: store_iap.cpp.

    /// A purchase or a restore is under way; a second one fails meanwhile.
    bool Processing() const { return _processing; }
    IapBuyResult LastIapBuyResult() const { return _lastIapBuyResult; }
    void RestoreIapPurchases();
    std::string GetPrice(const std::string& productId) const;
    /// Delivers a paid order that the publisher knows to be undelivered.
    void checkPaymentLossOrder(const std::string& productId);
    bool IsPurchasedProcessed(const std::string& transactionId) const;

    // Deliveries: store_deliveries.cpp. An item stands for its pending order, and no time for the trusted clock's.

    std::vector<engine::Ref<Order>> PendingOrders() const;
    engine::Ref<Order> GetPendingOrderForItem(const IBuyable* item) const;
    /// Ready or not. False if the order is not pending.
    bool DeliverOrder(const Order* order);
    bool DeliverOrder(const IBuyable* item) { return DeliverOrder(GetPendingOrderForItem(item)); }
    void DeliverAllPendingOrders();
    BuyResult CanBuyInstantDelivery(const Order* order, std::optional<engine::DateTime> now = {}) const;
    BuyResult CanBuyInstantDelivery(const IBuyable* item, std::optional<engine::DateTime> now = {}) const;
    BuyResult BuyInstantDelivery(const Order* order, std::optional<engine::DateTime> now = {});
    BuyResult BuyInstantDelivery(const IBuyable* item, std::optional<engine::DateTime> now = {});

    SaveValue Save(const SaveDocument& document) const override;
    /// Adds to what the store holds. Whatever names an unknown item is dropped.
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override { CheckPendingOrders(); }

    BuyResult CanBuyIap(IBuyable& item) const;
    bool IsOfferedToPricingGroup(const IBuyable& item) const;
    /// Several of a pack are one payment of their whole price, delivered together.
    void BuyIap(IBuyable& item, const BuyCallback& result, int quantity);
    /// Delivers what was paid for, and gives the message to show.
    std::string SettlePayment(IapDefinition& id, int quantity, const ZanthoExt::ZanthoX::Payment::Outcome& outcome);
    /// Whether it was delivered.
    bool OnTransactionSucceeded(const IapTransaction& transaction);
    void AddToHistory(const IapTransaction& transaction, IBuyable& item);
    /// Shows the outcome for `seconds`, or else for `_showMessageTime`, then ends the processing.
    engine::Routine FinishProcessing(std::string message, BuyCallback result, std::optional<float> seconds = {});
    void CheckPendingOrders();

    engine::Ref<IapProcessing> _processingIndicator;
    float _showMessageTime = 1.5f;  // real seconds
    engine::Ref<StoreItemPackData> _fiveDollarSoftIAP;
    engine::Ref<StoreItemPackData> _sixDollarSoftIAP;
    engine::Ref<StoreItemPackData> _eightDollarSoftIAP;
    engine::Ref<StoreItemPackData> _fiveDollarHardIAP;
    engine::Ref<StoreItemPackData> _sixDollarHardIAP;
    engine::Ref<StoreItemPackData> _eightDollarHardIAP;

    std::vector<engine::Ref<IBuyable>> _items;
    std::vector<std::shared_ptr<Order>> _pendingOrders;
    /// Bought with real money, and owned for good.
    std::vector<engine::Ref<IBuyable>> _iapNonConsumableLog;
    std::set<std::string> _purchaseHistory;
    SaveArray _purchaseHistoryCompleteInfo;
    engine::Ref<Iap> _iap;
    bool _processing = false;
    bool _restoringPurchases = false;
    IapBuyResult _lastIapBuyResult = IapBuyResult::Unknown;
};

}  // namespace quorrel
