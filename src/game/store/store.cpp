/*
 * Checks, makes and saves purchases, and connects the store to the `Iap` service. `Buy` first asks
 * `CanBuy`; a purchase with game currency is then completed here, as an immediate delivery or a
 * pending order, while real money goes on to `BuyIap`. `OnCreate` subscribes to the events of
 * `Iap` before `OnStart` hands it the product ids of the registered items. Saved items are written
 * as unique ids and looked up again among the registered ones on loading.
 */
#include "game/store/store.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/save/save_document.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/iap/iap.h"
#include "game/store/iap/iap_processing.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

using engine::Ref;

const engine::Registered<Store> registered;

// A weapon whose currency type is `None` is refused in every currency, even if it has a price. PVP
// currency also needs the battle tokens to be on show.
bool IsCurrencyAccepted(const IBuyable& item, StoreCurrency currency) {
    const auto* weapon = dynamic_cast<const WeaponData*>(&item);
    if (weapon != nullptr && weapon->CurrencyType() == WeaponData::WeaponCurrencyType::None) {
        return false;
    }
    return currency != StoreCurrency::PVP || App::BattleTokensInteractor().ShouldShow();
}

// A missing price or a refused currency is reported before the balance is looked at. A balance
// equal to the price is enough.
BuyResult CanPay(const IBuyable& item, StoreCurrency currency, int quantity) {
    const std::optional<int64_t> price = Wallet::Price(item, currency, quantity);
    if (!price || !IsCurrencyAccepted(item, currency)) {
        return BuyResult::FailedCurrencyNotAvailable;
    }
    if (Wallet::Balance(currency) < *price) {
        return BuyResult::FailedNotEnoughCurrency;
    }
    // Paying with hard currency skips the delivery time: the same item is applied at once for hard
    // currency and becomes a pending order for soft.
    const bool delayed = currency != StoreCurrency::Hard && item.DeliveryTime() != engine::TimeSpan::Zero();
    return delayed ? BuyResult::SucceededDeliveryPending : BuyResult::Succeeded;
}

}  // namespace

void Store::Describe(engine::Type<Store>& type) {
    type.Field("processingIndicator", &Store::_processingIndicator).Required();
    type.Field("showMessageTime", &Store::_showMessageTime);
    // `IsOfferedToPricingGroup` compares these six with a pointer that is null for any item that
    // is not a pack. An empty field would match that null and put such items under a pack's group
    // rule, hence `Required`.
    type.Field("fiveDollarSoftIAP", &Store::_fiveDollarSoftIAP).Required();
    type.Field("sixDollarSoftIAP", &Store::_sixDollarSoftIAP).Required();
    type.Field("eightDollarSoftIAP", &Store::_eightDollarSoftIAP).Required();
    type.Field("fiveDollarHardIAP", &Store::_fiveDollarHardIAP).Required();
    type.Field("sixDollarHardIAP", &Store::_sixDollarHardIAP).Required();
    type.Field("eightDollarHardIAP", &Store::_eightDollarHardIAP).Required();
}

Ref<IBuyable> Store::FindItemById(std::string_view uniqueId) const {
    const auto found = std::ranges::find(_items, uniqueId, &IBuyable::UniqueId);
    return found == _items.end() ? nullptr : *found;
}

// Searches all the ids of an item, not just the one it sells under at present, so a transaction
// for another price variant still finds its item. A null id matches nothing.
Ref<IBuyable> Store::GetItemWithIapId(const IapDefinition* id) const {
    const auto found = std::ranges::find_if(
        _items, [id](const Ref<IBuyable>& item) { return id && std::ranges::count(item->AllIapIds(), id) > 0; });
    return found == _items.end() ? nullptr : *found;
}

BuyResult Store::CanBuy(IBuyable* item, Currency currency, int quantity) const {
    if (item == nullptr || quantity < 1) {
        return BuyResult::FailedCantBuyApply;
    }
    // The pointer is tried first, then the unique id, so a different object with a registered id
    // also passes.
    if (std::ranges::count(_items, item, &Ref<IBuyable>::Pointer) == 0 && !FindItemById(item->UniqueId())) {
        throw engine::Error("Item not registered:{} {}", item->BuyableName(), item->UniqueId());
    }
    if (!item->CanBuyApply(quantity)) {
        return BuyResult::FailedCantBuyApply;
    }
    // One order per item: `GetPendingOrderForItem` returns the first match, so a second order for
    // the same item would stay hidden behind it.
    if (GetPendingOrderForItem(item)) {
        return BuyResult::FailedWaitingDelivery;
    }
    return currency == Currency::Iap ? CanBuyIap(*item) : CanPay(*item, currency, quantity);
}

void Store::Buy(IBuyable* item, const BuyCallback& result, Currency currency, int quantity) {
    // An empty callback becomes one that does nothing, so the paths below can call it without a
    // test.
    const BuyCallback answer = result ? result : [](BuyResult) {};
    const BuyResult check = CanBuy(item, currency, quantity);
    if (!IsSuccess(check)) {
        answer(check);
        return;
    }
    if (currency == Currency::Iap) {
        BuyIap(*item, answer, quantity);
        return;
    }
    // `CanBuy` has succeeded for this currency and quantity, which means that `Price` holds a
    // value.
    Wallet::Add(currency, -*Wallet::Price(*item, currency, quantity));
    Analytics::LogItemPurchased(*item, currency);
    if (check == BuyResult::SucceededDeliveryPending) {
        // The payment is already taken, but nothing is applied yet. The order keeps the quantity
        // for `DeliverOrder` to apply later.
        _pendingOrders.push_back(std::make_shared<Order>(*item, App::DateTime().UtcNow(), quantity));
    } else {
        item->BuyApply(quantity);
    }
    // Raised for a pending order as well, so a listener must not take it to mean that the item has
    // arrived.
    ItemBought(*item, quantity, currency);
    answer(check);
    // Saving comes last, so that the save includes what the listeners and the callback have
    // changed.
    App::SaveGame();
}

SaveValue Store::Save(const SaveDocument&) const {
    SaveArray orders;
    for (const std::shared_ptr<Order>& order : _pendingOrders) {
        orders.Add(order->Save());
    }
    SaveArray owned;
    for (const Ref<IBuyable>& item : _iapNonConsumableLog) {
        owned.Add(item->UniqueId());
    }
    SaveObject object;
    object.Set(SaveTag::PendingOrders, std::move(orders));
    object.Set(SaveTag::IapNonConsumableLog, std::move(owned));
    object.Set(SaveTag::PurchaseHistory, SaveArray({_purchaseHistory.begin(), _purchaseHistory.end()}));
    object.Set(SaveTag::PurchaseHistoryCompleteInfo, _purchaseHistoryCompleteInfo);
    return object;
}

void Store::Load(const SaveValue& value, const SaveDocument&) {
    const SaveObject& object = value.AsObject();
    // One reading of the clock serves all the orders, so they are restored against the same
    // moment.
    const engine::DateTime now = App::DateTime().UtcNow();
    for (const SaveValue& order : object[SaveTag::PendingOrders].AsArray()) {
        if (const Ref<IBuyable> item = FindItemById(order.AsObject()[Order::SaveTag::Item].AsString())) {
            _pendingOrders.push_back(std::make_shared<Order>(*item, order.AsObject(), now));
        }
    }
    for (const SaveValue& id : object[SaveTag::IapNonConsumableLog].AsArray()) {
        if (const Ref<IBuyable> item = FindItemById(id.AsString())) {
            _iapNonConsumableLog.push_back(item);
        }
    }
    for (const SaveValue& id : object[SaveTag::PurchaseHistory].AsArray()) {
        // An empty id in the set would make `IsPurchasedProcessed` true for a transaction without
        // an id, which would then be refused as a repeat.
        if (!id.AsString().empty()) {
            _purchaseHistory.insert(id.AsString());
        }
    }
    _purchaseHistoryCompleteInfo = object[SaveTag::PurchaseHistoryCompleteInfo].AsArray();
}

void Store::OnCreate() {
    _iap = Get<Iap>();
    // The handler is the one that `SettlePayment` calls, so purchases reported by `Iap` and those
    // made through `BuyIap` pass the same checks and are recorded alike.
    _iap->TransactionSucceeded.Add(this, &Store::OnTransactionSucceeded);
    _iap->TransactionTimeUpdated.Add(this, [this](const Iap::SubscriptionTransaction& transaction) {
        if (const Ref<IBuyable> item = GetItemWithIapId(transaction.id)) {
            item->UpdateTime(transaction.expiresAt.value());
        }
    });
    _iap->ProductInfoReceived.Add(this, [this](Iap::Id& id, const Iap::ProductInfo&) {
        // The listeners are checked first to spare a search through all items and their ids for
        // each product when nobody would hear the result.
        if (const Ref<IBuyable> item = ItemUpdated.HasListeners() ? GetItemWithIapId(&id) : nullptr) {
            ItemUpdated(*item);
        }
    });
    // While this flag is set, `OnTransactionSucceeded` delivers but sends no analytics.
    _iap->StartedRestore.Add(this, [this] { _restoringPurchases = true; });
    _iap->FinishedRestore.Add(this, [this] { _restoringPurchases = false; });
}

// Items registered after this point are neither watched for changes nor passed to `Iap`.
void Store::OnStart() {
    std::vector<Iap::Id*> products;
    for (const Ref<IBuyable>& item : _items) {
        item->BuyApplyChanged.Add(this, [this, changed = item.Pointer()] { ItemUpdated(*changed); });
        if (item->IapId() == nullptr) {
            continue;
        }
        // Every price variant is named and listed, not just the chosen one, and `Init` follows the
        // loop because it takes the whole list at once.
        for (Iap::Id* id : item->AllIapIds()) {
            id->SetName(item->BuyableName());
            products.push_back(id);
        }
    }
    _iap->Init(std::move(products));
}

}  // namespace quorrel
