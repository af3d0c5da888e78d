#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"

/// The maker's own billing module. It reaches a billing service only in an edition with `inHouseBilling`; in any other
/// it initialises, and then sends and hears nothing. A call before `Initialize` logs an error and does nothing.
namespace quorrel::Ovix::Modules::Iap {

struct IapEvent {
    bool success = false;
    std::string errorMessage;
};

struct ProductEvent : IapEvent {
    std::string productSku;
};

enum class TransactionError { None = 0, Cancel = 1, Fail = 2 };

struct Transaction : ProductEvent {
    /// The order's.
    std::string id;
    int quantity = 0;
    TransactionError error = TransactionError::None;
    bool isSubscription = false;
    engine::DateTime subscriptionExpiration;
};

struct SubscriptionEvent {
    /// By the trusted clock.
    bool IsActive() const;

    std::string sku;
    engine::DateTime expiration;
};

engine::Event<const IapEvent&>& InitializedEvent();
/// A refresh of what the player owns has finished.
engine::Event<const IapEvent&>& ItemUpdateEvent();
engine::Event<const Transaction&>& PurchaseEvent();
engine::Event<const SubscriptionEvent&>& SubscriptionUpdateEvent();
engine::Event<const ProductEvent&>& ConsumeEvent();

/// Only the first call does anything. Settings without a public key are an `Error`.
void Initialize(const std::vector<std::string>& productIds);
bool Initialized();
/// What the stored settings remember, until the module is initialised; false from then on.
bool IsPayingUser();

bool HasProduct(const std::string& productId);
/// Any quantity but 1 is an `Error`.
void Buy(const std::string& productId, const std::string& placement, int quantity);
void BuySubscription(const std::string& productId, const std::string& placement,
                     const std::vector<std::string>& idsToReplace);
void ConsumeItem(const std::string& productId);
void UpdateItems();
void ResetSubscriptionExpirations();
/// Empty if it is not known.
std::string GetItemPrice(const std::string& productId);

}  // namespace quorrel::Ovix::Modules::Iap
