#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/store/billing/billing_module.h"
#include "game/store/iap/iap_definition.h"

namespace quorrel {

/// The layer between the store and whoever takes real money, on the application root. It knows the products and their
/// price texts, and turns lost orders and the answers of the in-house billing module into transactions.
class Iap : public engine::Component {
public:
    using Id = IapDefinition;
    using ProductInfo = IapProductInfo;
    using Transaction = IapTransaction;
    /// A transaction with an expiry.
    using SubscriptionTransaction = IapTransaction;
    using BuyResult = IapBuyResult;

    static void Describe(engine::Type<Iap>& type);

    /// A product that was paid for, or restored, is to be delivered.
    engine::Event<const Transaction&> TransactionSucceeded;
    engine::Event<const SubscriptionTransaction&> TransactionTimeUpdated;
    engine::Event<Id&, const ProductInfo&> ProductInfoReceived;
    engine::Event<> ProductListReceived;
    /// Before and after the products that the player owns are delivered again.
    engine::Event<> StartedRestore;
    engine::Event<> FinishedRestore;

    /// Once, from the store's start.
    void Init(std::vector<Id*> ids);
    const std::vector<Id*>& Ids() const { return _iapIds; }
    /// The first product that lists the store id, or none.
    Id* FindId(std::string_view storeId) const;
    const ProductInfo* GetProductInfo(const Id& id, int quantity) const;
    /// Empty for an unknown store id.
    std::string GetPrice(const std::string& storeId) const;
    /// A lost order: a transaction for each time that a definition lists the store id.
    void AndroidCheckPaymentLossOrder(const std::string& storeId);

    // The in-house path: iap_in_house.cpp.

    void Buy(Id* id, std::function<void(BuyResult)> callback, int quantity = 1, const std::string& placement = {});
    /// Answers once; with a failure if the module has not started, or does not answer in time. A failure comes with its
    /// reason, in the player's language. Where purchases go through the publisher's payment instead, which delivers
    /// each as it is made and sends lost orders again by itself, there is nothing to restore: that is no failure, and
    /// the reason says so.
    using RestoreCallback = std::function<void(bool success, const std::string& reason)>;
    void RestorePurchases(RestoreCallback callback);
    /// Asks for fresh subscription states, if the module has started.
    void UpdateSubscription();
    /// For developers.
    void ConsumeAllProducts();

private:
    void OnPause(bool paused) override;

    void StartInHouseModule(const std::vector<std::string>& storeIds);
    void OnInitialized(const Ovix::Modules::Iap::IapEvent& event);
    void OnPurchase(const Ovix::Modules::Iap::Transaction& purchase);
    void OnConsume(const Ovix::Modules::Iap::ProductEvent& event);
    void OnItemUpdate(const Ovix::Modules::Iap::IapEvent& event);
    void OnSubscriptionUpdate(const Ovix::Modules::Iap::SubscriptionEvent& event);
    void RedeliverOwnedProducts();
    /// The subscription that a new one replaces at the billing, if the player has ever had one.
    static std::vector<std::string> SubscriptionsToReplace();
    void AnswerPurchase(BuyResult result);
    /// `reasonKey` names the text of a failure.
    void AnswerRestore(bool success, std::string_view reasonKey = {}, const std::string& detail = {});

    float _buyResponseTimeoutOut = 60;  // seconds

    std::vector<Id*> _iapIds;
    std::vector<ProductInfo> _productInfos;
    /// The caller of the in-house purchase in flight.
    std::function<void(BuyResult)> _response;
    engine::RoutineHandle _responseTimeout;
    RestoreCallback _restorePurchasesCallback;
    engine::RoutineHandle _restoreTimeout;
    bool _androidPurchasesRestored = false;
    bool _iapInitialized = false;
};

}  // namespace quorrel
