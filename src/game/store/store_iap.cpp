/*
 * Carries real-money purchases and restores from the first tap to the closing message. `BuyIap`
 * sends the payment to the publisher, `SettlePayment` turns the outcome into a delivery or a
 * reason for failure, and `FinishProcessing` shows the message and frees the store.
 * `OnTransactionSucceeded` does the delivering, also for transactions that `Iap` reports by
 * itself. `_processing` spans the whole path and admits one operation at a time, and
 * `_lastIapBuyResult` carries a purchase's outcome to its callback.
 */
#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/publisher/zantho_manager.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/iap/iap.h"
#include "game/store/iap/iap_processing.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/store.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

/// Real seconds for which a restore's explanation stays: long enough to read it.
constexpr float FailureReadingSeconds = 4;

using engine::Ref;
using ZanthoExt::ZanthoX::Payment::FailReason;
using ZanthoExt::ZanthoX::Payment::Outcome;

// The result goes into `_lastIapBuyResult`, the message onto the screen.
struct Failure {
    IapBuyResult result;
    std::string message;
};

Failure Explain(const Outcome& outcome) {
    using widgets::Localization::Get;
    switch (outcome.reason) {
        case FailReason::Cannel:
            return {IapBuyResult::Cancelled, Get("PurchaseCanceled")};
        case FailReason::Purchased:
            return {IapBuyResult::Disabled, Get("PurchasesDisabled")};
        case FailReason::NetworkError:
            return {IapBuyResult::ErrorConnectionDisabled, Get("PurchaseFailedConnection")};
        default:
            // The publisher's own text is shown if there is one, except for a plain `Fail`, which
            // gets the general message even when a text came with it.
            const bool explained = outcome.reason != FailReason::Fail && !outcome.message.empty();
            return {IapBuyResult::ValidationFailed, explained ? outcome.message : Get("PurchaseFailed")};
    }
}

/// The record of one real-money purchase, as it is saved. Only a pack fills it.
struct OrderInfo {
    static OrderInfo Parse(const IapTransaction& transaction, IBuyable& item) {
        auto* pack = dynamic_cast<StoreItemPackData*>(&item);
        // For other items the record stays empty but is still added to the history, with empty
        // texts and gains of "0".
        if (pack == nullptr) {
            return {};
        }
        // Price and gains cover the whole payment: three of a pack with price tier 5 and 200 hard
        // currency are recorded as "15" and 600.
        const int quantity = transaction.quantity;
        return {.sku = transaction.ProductId(),
                .description = pack->Title(),
                .boughtAt = VantorUtils::Serialize(App::DateTime().UtcNow()),
                .transactionId = transaction.transactionId,
                .price = std::to_string(pack->IapId()->ExpectedPriceTier() * quantity),
                .softCurrencyGain = pack->TotalSoftCurrency() * quantity,
                .hardCurrencyGain = pack->TotalHardCurrency() * quantity,
                .pvpCurrencyGain = pack->TotalPvpCurrency() * quantity};
    }

    // The store adds these records to its history and carries them through saving and loading
    // without reading a field back. Numbers are written as text.
    SaveObject Save() const {
        return SaveObject({{"Sku", sku},
                           {"Description", description},
                           {"BoughtAt", boughtAt},
                           {"TransactionId", transactionId},
                           {"Price", price},
                           {"SoftCurrencyGain", std::to_string(softCurrencyGain)},
                           {"HardCurrencyGain", std::to_string(hardCurrencyGain)},
                           {"PvpCurrencyGain", std::to_string(pvpCurrencyGain)}});
    }

    std::string sku;
    std::string description;
    std::string boughtAt;
    std::string transactionId;
    std::string price;
    int64_t softCurrencyGain = 0;
    int64_t hardCurrencyGain = 0;
    int64_t pvpCurrencyGain = 0;
};

}  // namespace

void Store::RestoreIapPurchases() {
    // Reads the old flag and sets it in one step. If a purchase or restore was already under way,
    // this returns without a message; otherwise each branch of the callback below ends in
    // `FinishProcessing`, which clears the flag.
    if (std::exchange(_processing, true)) {
        return;
    }
    _processingIndicator->ShowProcessing();
    // Set before the call, so that transactions arriving during the restore are already treated as
    // restored.
    _restoringPurchases = true;
    _iap->RestorePurchases([this](bool success, const std::string& reason) {
        _restoringPurchases = false;
        if (success && reason.empty()) {
            Start(FinishProcessing(widgets::Localization::Get("RestoreComplete"), {}));
        } else if (success) {
            // A restore can succeed and still bring a text to read. It stays for the longer of the
            // two times: 4 seconds against the default of 1.5, or 6 if `_showMessageTime` is 6.
            Start(FinishProcessing(reason, {}, std::max(_showMessageTime, FailureReadingSeconds)));
        } else {
            // A failure is read, and stays until it can be.
            engine::Log::Warning("[Store] Restoring purchases failed: {}", reason);
            Start(FinishProcessing(widgets::Localization::Get("RestoreFailed") + "\n" + reason, {},
                                   std::max(_showMessageTime, FailureReadingSeconds)));
        }
    });
}

std::string Store::GetPrice(const std::string& productId) const {
    return _iap->GetPrice(productId);
}

void Store::checkPaymentLossOrder(const std::string& productId) {
    _iap->AndroidCheckPaymentLossOrder(productId);
}

// Keeps `OnTransactionSucceeded` from delivering the same transaction twice, also across sessions,
// since the ids are saved.
bool Store::IsPurchasedProcessed(const std::string& transactionId) const {
    return _purchaseHistory.contains(transactionId);
}

// Ownership is tested before the pricing group, so a one-time item that the player has is reported
// as owned even if the group no longer offers it.
BuyResult Store::CanBuyIap(IBuyable& item) const {
    if (item.IapId() == nullptr) {
        return BuyResult::FailedCurrencyNotAvailable;
    }
    if (std::ranges::count(_iapNonConsumableLog, &item, &Ref<IBuyable>::Pointer) > 0) {
        return BuyResult::FailedIapAlreadyOwned;
    }
    return IsOfferedToPricingGroup(item) ? BuyResult::Succeeded : BuyResult::FailedIAPNotAvailable;
}

// B is offered the six-dollar packs, C the eight-dollar ones, F all three prices, and every other
// group the five-dollar ones. Whatever is not one of these six packs is offered to everyone.
bool Store::IsOfferedToPricingGroup(const IBuyable& item) const {
    const ABTestHex group = App::IAPPricingGroup();
    const auto* pack = dynamic_cast<const StoreItemPackData*>(&item);
    if (pack == _fiveDollarSoftIAP || pack == _fiveDollarHardIAP) {
        return group != ABTestHex::B && group != ABTestHex::C;
    }
    if (pack == _sixDollarSoftIAP || pack == _sixDollarHardIAP) {
        return group == ABTestHex::B || group == ABTestHex::F;
    }
    if (pack == _eightDollarSoftIAP || pack == _eightDollarHardIAP) {
        return group == ABTestHex::C || group == ABTestHex::F;
    }
    return true;
}

void Store::BuyIap(IBuyable& item, const BuyCallback& result, int quantity) {
    if (std::exchange(_processing, true)) {
        // Answers at once and leaves the running operation alone: its message, its last result and
        // its flag stay as they are.
        result(BuyResult::FailedIap);
        return;
    }
    // The id is fixed here and carried into the callback, so the payment is settled for the
    // variant that was offered, even if the item's choice changes meanwhile.
    Iap::Id* id = item.IapId();
    _processingIndicator->ShowProcessing();
    Analytics::PurchaseIapStart(*id);
    _lastIapBuyResult = IapBuyResult::Unknown;

    const auto* titled = dynamic_cast<const ITitled*>(&item);
    const std::string title = titled ? titled->Title() : item.BuyableName();
    // The publisher sees one product for the whole quantity. Three of a pack with price tier 5 are
    // titled with "×3" and priced 15; a single one keeps its plain title.
    const ZanthoExt::ZanthoX::Payment::Product product{
        .id = id->Item(quantity),
        .title = quantity > 1 ? engine::Format("{0} ×{1}", title, quantity) : title,
        .price = id->ExpectedPriceTier() * quantity,
        .oneTime = id->IsOneTime()};
    ZanthoManager::Instance()->Purchase(product, *this, [this, id, quantity, result](const Outcome& outcome) {
        Start(FinishProcessing(SettlePayment(*id, quantity, outcome), result));
    });
}

std::string Store::SettlePayment(Iap::Id& id, int quantity, const Outcome& outcome) {
    if (!outcome.success) {
        const Failure failure = Explain(outcome);
        _lastIapBuyResult = failure.result;
        return failure.message;
    }
    Iap::Transaction transaction = Iap::Transaction::Create(&id, quantity);
    transaction.orderId = outcome.orderId;
    // Set before the delivery, because listeners that run inside it may read `LastIapBuyResult`.
    // It is replaced by `Error` if the delivery is refused.
    _lastIapBuyResult = IapBuyResult::Succeeded;
    if (OnTransactionSucceeded(transaction)) {
        return widgets::Localization::Get("PurchaseSuccess");
    }
    _lastIapBuyResult = IapBuyResult::Error;
    return widgets::Localization::Get("PurchaseFailed");
}

// Checks everything again, since a transaction reported by `Iap` has not been through `Buy`. An
// unknown product gives a null item, which `CanBuy` refuses, so the item is not dereferenced
// below. On a refusal nothing is recorded or applied.
bool Store::OnTransactionSucceeded(const Iap::Transaction& transaction) {
    const Ref<IBuyable> item = GetItemWithIapId(transaction.id);
    if (IsPurchasedProcessed(transaction.transactionId) ||
        !IsSuccess(CanBuy(item, Currency::Iap, transaction.quantity))) {
        return false;
    }
    if (item->IapId()->IsOneTime()) {
        // Must come after `CanBuy`, which would otherwise refuse the item as already owned.
        _iapNonConsumableLog.push_back(item);
    }
    // The id is recorded before the item is applied, so the same transaction reported again in the
    // meantime is refused.
    AddToHistory(transaction, *item);
    item->BuyApply(transaction.quantity);
    // Real money has changed hands, whichever way the purchase came.
    if (const engine::Ref<Ads::Control> ads = App::Ads()) {
        ads->SetPayingUser(true);
    }
    if (transaction.expiresAt) {
        item->UpdateTime(*transaction.expiresAt);
    }
    ItemBought(*item, transaction.quantity, Currency::Iap);
    App::SaveGame();
    // A restore brings back earlier purchases, which must not be counted as new sales.
    if (!_restoringPurchases) {
        Analytics::LogItemPurchased(*item, Currency::Iap);
        Analytics::PurchaseIapSucceeded(transaction);
    }
    return true;
}

// The set of ids serves the check for repeats; the list keeps the details of each purchase.
void Store::AddToHistory(const Iap::Transaction& transaction, IBuyable& item) {
    _purchaseHistory.insert(transaction.transactionId);
    _purchaseHistoryCompleteInfo.Add(OrderInfo::Parse(transaction, item).Save());
}

// Message and callback are taken by value because the routine goes on after its caller has
// returned; references could dangle once it resumes.
engine::Routine Store::FinishProcessing(std::string message, BuyCallback result, std::optional<float> seconds) {
    _processingIndicator->ShowIapMessage(message);
    co_await engine::RealSeconds(seconds.value_or(_showMessageTime));
    _processingIndicator->CloseMessage();
    // Cleared before the callback runs, so the callback can start another purchase at once.
    _processing = false;
    // A restore passes an empty callback, so the result left by an earlier purchase is not
    // reported for it.
    if (result) {
        result(_lastIapBuyResult == IapBuyResult::Succeeded ? BuyResult::Succeeded : BuyResult::FailedIap);
    }
}

}  // namespace quorrel
