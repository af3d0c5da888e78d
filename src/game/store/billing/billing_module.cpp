/*
 * Passes the store's requests to the Android billing binding and turns the binding's answers into
 * events for the rest of the game. Requests such as `Buy` return nothing: their outcome comes back
 * through a binding callback, which raises the matching event. The events and the initialised flag
 * share one `State`, reached through `PerRun`. `Initialize` has to come first, because it connects
 * those callbacks and sets the flag that most requests check.
 */
#include "game/store/billing/billing_module.h"

#include "engine/base/enums.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/player_profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/billing/android_billing_binding.h"

namespace quorrel::Ovix::Modules::Iap {
namespace {

using Binding = IAPModule::AndroidBillingBinding;

constexpr std::string_view KeyIsPayingUser = "Ovix.Iap.IsPayingUserCache";

struct State {
    bool initialized = false;
    engine::Event<const IapEvent&> initializedEvent;
    engine::Event<const IapEvent&> itemUpdateEvent;
    engine::Event<const Transaction&> purchaseEvent;
    engine::Event<const SubscriptionEvent&> subscriptionUpdateEvent;
    engine::Event<const ProductEvent&> consumeEvent;
};

// Logs rather than throws, so each caller has to return by itself when this is false.
bool CheckInitialized() {
    if (!Initialized()) {
        engine::Log::Error("Iap: You must call Initialize before using the Iap class");
    }
    return Initialized();
}

// Failures go out through `PurchaseEvent` too, with the sku and order id filled in, so a listener
// has to test `success` before it grants anything. On success `error` keeps its default, `None`.
void OnPurchaseFinished(const Binding::PurchaseInfo& purchase, Binding::PurchaseResult result) {
    Transaction transaction;
    transaction.success = result == Binding::PurchaseResult::SUCCESS;
    // Matches `Buy`, which refuses any other quantity.
    transaction.quantity = 1;
    transaction.productSku = purchase.sku;
    transaction.id = purchase.orderId;
    transaction.isSubscription = purchase.isSubscription;
    transaction.subscriptionExpiration = purchase.subscriptionExpiration;
    if (!transaction.success) {
        transaction.errorMessage = engine::EnumName(result);
        transaction.error =
            result == Binding::PurchaseResult::USER_CANCELED ? TransactionError::Cancel : TransactionError::Fail;
        engine::Log::Error("IAP error: Puchase failed with error {}", transaction.errorMessage);
    }
    PurchaseEvent()(transaction);
}

// The callbacks look their event up when they run instead of holding a reference to it from the
// time of connection. Calling this twice would connect them twice and raise every event double.
void ListenTo(Binding::Events& binding) {
    binding.OnBillingStarted.Add([](bool success) { InitializedEvent()({success, {}}); });
    binding.OnPurchasesUpdateFinished.Add([](bool success) { ItemUpdateEvent()({success, {}}); });
    binding.OnPurchaseFinished.Add(&OnPurchaseFinished);
    binding.OnConsumeFinished.Add([](const std::string& sku, bool success) { ConsumeEvent()({{success, {}}, sku}); });
    binding.OnSubscriptionUpdated.Add([](const Binding::SubscriptionInfo& subscription) {
        SubscriptionUpdateEvent()({subscription.sku, subscription.expiration});
    });
}

}  // namespace

// The comparison is strict: a subscription that expires at 12:00 is no longer active at 12:00
// exactly.
bool SubscriptionEvent::IsActive() const {
    return expiration > App::DateTime().UtcNow();
}

engine::Event<const IapEvent&>& InitializedEvent() {
    return PerRun<State>().initializedEvent;
}

engine::Event<const IapEvent&>& ItemUpdateEvent() {
    return PerRun<State>().itemUpdateEvent;
}

engine::Event<const Transaction&>& PurchaseEvent() {
    return PerRun<State>().purchaseEvent;
}

engine::Event<const SubscriptionEvent&>& SubscriptionUpdateEvent() {
    return PerRun<State>().subscriptionUpdateEvent;
}

engine::Event<const ProductEvent&>& ConsumeEvent() {
    return PerRun<State>().consumeEvent;
}

// The key is checked before anything is connected or marked, so a call that throws leaves the
// module uninitialised and a later call starts afresh.
void Initialize(const std::vector<std::string>& productIds) {
    if (Initialized()) {
        return;
    }
    const std::string publicKey = ModuleData::Load<IAPModule::IapData>()->AndroidPublicKey();
    if (publicKey.empty()) {
        throw engine::Error("IAP Error: Android Public Key must be defined in the IAP Data");
    }
    // Connected before the binding is started below, so that an answer given during its start is
    // not missed.
    ListenTo(Binding::Answers());
    if (PlayerProfile::PlayerId().empty()) {
        engine::Log::Warning(
            "IAP: playerId is empty! please make sure you set this information. It is very important for analytics!");
    }
    // Set whatever the edition, and before billing has answered. `Initialized` therefore does not
    // tell that the service is reachable; `InitializedEvent` reports that with its `success`.
    PerRun<State>().initialized = true;
    if (Edition::Current().inHouseBilling) {
        Binding::Initialize(publicKey, productIds);
    }
}

bool Initialized() {
    return PerRun<State>().initialized;
}

bool IsPayingUser() {
    // Only the presence of the key counts, not the value stored under it.
    return !Initialized() && engine::Settings().HasKey(KeyIsPayingUser);
}

bool HasProduct(const std::string& productId) {
    return Binding::GetPurchase(productId).has_value();
}

// Initialisation is checked before the quantity: a call for 2 units logs and returns before
// `Initialize`, but throws after it.
void Buy(const std::string& productId, const std::string& placement, int quantity) {
    if (!CheckInitialized()) {
        return;
    }
    if (quantity != 1) {
        throw engine::Error("IAP Exception: Buying in quantity is not supported in Android!");
    }
    Binding::BuyProduct(productId, placement);
}

void BuySubscription(const std::string& productId, const std::string& placement,
                     const std::vector<std::string>& idsToReplace) {
    if (CheckInitialized()) {
        Binding::BuySubscription(productId, placement, idsToReplace);
    }
}

void ConsumeItem(const std::string& productId) {
    if (CheckInitialized()) {
        Binding::ConsumeProduct(productId);
    }
}

void UpdateItems() {
    if (CheckInitialized()) {
        Binding::UpdatePurchases();
    }
}

void ResetSubscriptionExpirations() {
    if (CheckInitialized()) {
        Binding::ResetSubscriptionExpirations();
    }
}

std::string GetItemPrice(const std::string& productId) {
    if (!CheckInitialized()) {
        return {};
    }
    const std::optional<Binding::ProductInfo> product = Binding::GetProduct(productId);
    // An unknown product is logged but does not throw, so a price label can ask before the
    // products have arrived.
    if (!product) {
        engine::Log::Error("IAP: product not found {}", productId);
    }
    return product ? product->price : "";
}

}  // namespace quorrel::Ovix::Modules::Iap
