#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/platform/java_object.h"
#include "game/core/singleton.h"
#include "game/services/config/module_data.h"

namespace quorrel::Ovix::Modules::IAPModule {

/// The billing module's settings.
class IapData : public ModuleData {
public:
    static constexpr const char* ResourceName = "IapData";

    static void Describe(engine::Type<IapData>& type);

    /// In Base64; the billing service checks receipts against it.
    std::string AndroidPublicKey() const;

private:
    std::string _androidPublicKey;
};

/// Talks to the billing service on the Java side, as docs/formats/billing.md describes. Until `Initialize` it sends
/// nothing, and every product reads as an empty record. A message that cannot be read is logged and ignored.
class AndroidBillingBinding : public AutoCreateManager<AndroidBillingBinding> {
public:
    static constexpr std::string_view ReceiverName = "OvixBillingManagerBinding";
    static constexpr std::string_view JavaClass = "com.ovix.billing.AndroidBillingHelper";

    enum class PurchaseResult { SUCCESS, SKU_INVALID, FAILED, PRODUCT_ALREADY_OWNED, RECEIPT_INVALID, USER_CANCELED };

    struct PurchaseInfo {
        std::string sku;
        std::string orderId;
        std::string token;
        bool isSubscription = false;
        engine::DateTime subscriptionExpiration;
    };

    struct SubscriptionInfo {
        std::string sku;
        std::string orderId;
        std::string token;
        engine::DateTime expiration;
    };

    struct ProductInfo {
        std::string sku;
        std::string price;
    };

    struct Events {
        engine::Event<bool> OnBillingStarted;
        engine::Event<bool> OnPurchasesUpdateFinished;
        engine::Event<const PurchaseInfo&, PurchaseResult> OnPurchaseFinished;
        engine::Event<const SubscriptionInfo&> OnSubscriptionUpdated;
        /// The product id, and whether it was consumed.
        engine::Event<const std::string&, bool> OnConsumeFinished;
    };

    static void Describe(engine::Type<AndroidBillingBinding>& type);

    static Events& Answers();

    /// Without a billing service, logs a warning and stays as it was.
    static void Initialize(const std::string& publicKey, const std::vector<std::string>& productIds);
    static void BuyProduct(const std::string& productId, const std::string& placement);
    static void BuySubscription(const std::string& productId, const std::string& placement,
                                const std::vector<std::string>& idsToReplace);
    static void ConsumeProduct(const std::string& productId);
    static void ResetSubscriptionExpirations();
    static void UpdatePurchases();
    static void UpdateProducts();
    static std::optional<ProductInfo> GetProduct(const std::string& productId);
    /// None if the player does not own it.
    static std::optional<PurchaseInfo> GetPurchase(const std::string& productId);

private:
    static bool Started();
    static engine::JavaValue Call(std::string_view method, const engine::JavaArguments& arguments = {});

    void onBillingStarted(const std::string& message);
    void onPurchasesUpdateFinished(const std::string& message);
    void onPurchaseFinished(const std::string& message);
    void onConsumeFinished(const std::string& message);
    void onSubscriptionExpirationUpdated(const std::string& message);
    /// The service follows it with a failed answer, which says all that the game needs.
    void onException(const std::string& /*message*/) {}

    engine::JavaObject _androidBillingHelper;
};

}  // namespace quorrel::Ovix::Modules::IAPModule
