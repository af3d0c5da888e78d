/*
 * Runs purchases, restores and subscription updates through the in-house billing module. Buy and
 * RestorePurchases each store one callback, start a timeout and send a request; the module answers
 * through the events hooked up in StartInHouseModule. Those handlers raise TransactionSucceeded to
 * deliver a product and then call AnswerPurchase or AnswerRestore, which release the caller.
 * Delivery does not depend on a waiting caller, so products also arrive after a timeout or at
 * start.
 */
#include "game/core/app.h"
#include "game/publisher/zantho_manager.h"
#include "game/store/iap/iap.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

namespace Module = Ovix::Modules::Iap;

engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::RealSeconds(seconds);
    action();
}

}  // namespace

void Iap::Buy(Id* id, std::function<void(BuyResult)> callback, int quantity, const std::string& placement) {
    if (id == nullptr || GetProductInfo(*id, quantity) == nullptr) {
        engine::Log::Warning("{}", id == nullptr ? "Null id" : "Null product");
        callback(BuyResult::Error);
        return;
    }
    // One purchase at a time: a second caller is told Pending at once, and the first keeps its
    // callback and its timeout.
    if (_response) {
        callback(BuyResult::Pending);
        return;
    }
    // Callback and timeout are in place before the module is called, so even an immediate answer
    // finds them.
    _response = std::move(callback);
    _responseTimeout = Start(AfterRealSeconds(_buyResponseTimeoutOut, [this] { AnswerPurchase(BuyResult::Error); }));

    const std::string storeId = id->Item(quantity);
    const std::string place = placement.empty() ? "NotSpecified" : placement;
    engine::Log::Info("{}", storeId);
    if (id->Subscription()) {
        Module::BuySubscription(storeId, place, SubscriptionsToReplace());
    } else {
        Module::Buy(storeId, place, 1);
    }
}

std::vector<std::string> Iap::SubscriptionsToReplace() {
    const engine::Ref<SinglePlayerSubscriptionInteractor> singlePlayer = App::SinglePlayerSubscriptionInteractor();
    const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> multiplayer =
        App::MultiplayerSubscriptionInteractor();
    engine::Log::Info("{}, {}", singlePlayer && singlePlayer->IsSubscriber() ? "True" : "False",
                      multiplayer && multiplayer->IsSubscriber() ? "True" : "False");
    // At most one id is returned, and the single-player one goes first. What counts is a stored
    // id, not whether the subscription is still active; that state is just logged.
    if (singlePlayer && !singlePlayer->IapId().empty()) {
        return {singlePlayer->IapId()};
    }
    if (multiplayer && !multiplayer->IapId().empty()) {
        return {multiplayer->IapId()};
    }
    return {};
}

void Iap::RestorePurchases(RestoreCallback callback) {
    // A module that has not started is no failure when the publisher is valid: the caller gets
    // success with an explanatory text.
    if (!_iapInitialized && !_restorePurchasesCallback && ZanthoManager::IsValid()) {
        callback(true, widgets::Localization::Get("RestoreNothingToRestore"));
        return;
    }
    if (!_iapInitialized || _restorePurchasesCallback) {
        callback(false, widgets::Localization::Get(_iapInitialized ? "RestoreBusy" : "RestoreNoStore"));
        return;
    }
    // Clearing the flag is what makes the next item update deliver owned products again; without
    // it OnItemUpdate would merely answer.
    _androidPurchasesRestored = false;
    _restorePurchasesCallback = std::move(callback);
    _restoreTimeout =
        Start(AfterRealSeconds(_buyResponseTimeoutOut, [this] { AnswerRestore(false, "RestoreNoAnswer"); }));
    Module::UpdateItems();
}

void Iap::UpdateSubscription() {
    if (_iapInitialized) {
        Module::UpdateItems();
    }
}

// Successful answers arrive in OnConsume, which raises a transaction for each, as for a normal
// purchase.
void Iap::ConsumeAllProducts() {
    for (const ProductInfo& product : _productInfos) {
        if (Module::HasProduct(product.productId)) {
            Module::ConsumeItem(product.productId);
        }
    }
}

void Iap::OnPause(bool paused) {
    if (!paused) {
        UpdateSubscription();
    }
}

void Iap::StartInHouseModule(const std::vector<std::string>& storeIds) {
    // The handlers are added before Initialize, so that no event raised during it is missed.
    Module::InitializedEvent().Add(this, &Iap::OnInitialized);
    Module::PurchaseEvent().Add(this, &Iap::OnPurchase);
    Module::ItemUpdateEvent().Add(this, &Iap::OnItemUpdate);
    Module::SubscriptionUpdateEvent().Add(this, &Iap::OnSubscriptionUpdate);
    Module::ConsumeEvent().Add(this, &Iap::OnConsume);
    Module::Initialize(storeIds);
}

void Iap::OnInitialized(const Module::IapEvent& event) {
    if (event.success) {
        _iapInitialized = true;
        // This first update, asked for by no caller, delivers what the player already owns.
        Module::UpdateItems();
    }
}

void Iap::OnPurchase(const Module::Transaction& purchase) {
    if (!purchase.success) {
        // A failure event ends whichever request is waiting, restore or purchase; an answer with
        // no caller does nothing.
        AnswerRestore(false, "RestoreRefused");
        AnswerPurchase(purchase.error == Module::TransactionError::Cancel ? BuyResult::Cancelled : BuyResult::Error);
        return;
    }
    Transaction transaction = Transaction::Create(FindId(purchase.productSku), purchase.quantity);
    // The module's own id replaces the generated one when there is one, so the same purchase keeps
    // the same key in the history.
    if (!purchase.id.empty()) {
        transaction.transactionId = purchase.id;
    }
    if (purchase.isSubscription) {
        transaction.expiresAt = purchase.subscriptionExpiration;
    }
    if (transaction.id == nullptr || transaction.id->Item(1).empty()) {
        return;
    }
    if (transaction.id->Consumable()) {
        // The answer to this delivers it.
        Module::ConsumeItem(transaction.id->Item(1));
        return;
    }
    TransactionSucceeded(transaction);
    AnswerPurchase(BuyResult::Succeeded);
}

void Iap::OnConsume(const Module::ProductEvent& event) {
    if (event.success) {
        TransactionSucceeded(Transaction::Create(FindId(event.productSku)));
    }
    AnswerPurchase(event.success ? BuyResult::Succeeded : BuyResult::Error);
}

void Iap::OnItemUpdate(const Module::IapEvent& event) {
    // Updates also follow each return from pause. The flag limits redelivery to the first
    // successful one, and to the first after a RestorePurchases.
    if (event.success && !_androidPurchasesRestored) {
        RedeliverOwnedProducts();
    }
    AnswerRestore(event.success, "RestoreRefused", event.errorMessage);
}

void Iap::OnSubscriptionUpdate(const Module::SubscriptionEvent& event) {
    // Carries just the new expiry and delivers nothing. For a sku that no definition lists, the
    // transaction's id is null, and handlers have to expect that.
    SubscriptionTransaction transaction = Transaction::Create(FindId(event.sku));
    transaction.expiresAt = event.expiration;
    TransactionTimeUpdated(transaction);
}

void Iap::RedeliverOwnedProducts() {
    StartedRestore();
    for (const ProductInfo& product : _productInfos) {
        if (!Module::HasProduct(product.productId)) {
            continue;
        }
        // The ids come from the definitions' own lists in Init, so FindId finds one as long as the
        // listed quantities are above zero. Consumables are delivered by OnConsume when the module
        // answers, and FinishedRestore does not wait for that.
        if (Id* id = FindId(product.productId); id->Consumable()) {
            Module::ConsumeItem(product.productId);
        } else {
            TransactionSucceeded(Transaction::Create(id));
        }
    }
    _androidPurchasesRestored = true;
    FinishedRestore();
}

void Iap::AnswerPurchase(BuyResult result) {
    _responseTimeout.Stop();
    // The stored callback is emptied before it is called, so it may start another purchase right
    // away without being told Pending.
    if (const auto callback = std::exchange(_response, nullptr)) {
        callback(result);
    }
}

void Iap::AnswerRestore(bool success, std::string_view reasonKey, const std::string& detail) {
    _restoreTimeout.Stop();
    if (const auto callback = std::exchange(_restorePurchasesCallback, nullptr)) {
        std::string reason = success ? "" : widgets::Localization::Get(reasonKey);
        // The module's message follows the translated reason in brackets, as in "reason (detail)".
        if (!success && !detail.empty()) {
            reason += " (" + detail + ")";
        }
        callback(success, reason);
    }
}

}  // namespace quorrel
