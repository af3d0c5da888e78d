/*
 * Looks after orders that are paid for but not yet delivered. The overloads that take an item find
 * its order and pass it on; if there is none they pass null, which counts as an order that is not
 * pending. Each delivery here, bought or not, ends in `DeliverOrder`, the one place that removes
 * an order. `CheckPendingOrders` runs on each update and reports progress, but delivers nothing
 * itself.
 */
#include <algorithm>
#include <ranges>

#include "game/core/app.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"

namespace quorrel {

using engine::DateTime;
using engine::Ref;

std::vector<Ref<StoreOrder>> Store::PendingOrders() const {
    std::vector<Ref<Order>> orders;
    for (const std::shared_ptr<Order>& order : _pendingOrders) {
        orders.emplace_back(order.get());
    }
    return orders;
}

// Items are compared by unique id, so another object with the same id finds the order. A null item
// finds none.
Ref<StoreOrder> Store::GetPendingOrderForItem(const IBuyable* item) const {
    const auto found = std::ranges::find_if(_pendingOrders, [item](const std::shared_ptr<Order>& order) {
        return item != nullptr && order->Item()->UniqueId() == item->UniqueId();
    });
    return found == _pendingOrders.end() ? nullptr : found->get();
}

bool Store::DeliverOrder(const Order* order) {
    const auto found = std::ranges::find(_pendingOrders, order, &std::shared_ptr<Order>::get);
    if (found == _pendingOrders.end()) {
        return false;
    }
    // This copy keeps the order alive after the erase, for applying it and for the event.
    const std::shared_ptr<Order> delivered = *found;
    // Removed before it is applied: if `BuyApply` or a listener asks for the same order again, it
    // is no longer found, and it is not delivered twice.
    _pendingOrders.erase(found);
    delivered->Item()->BuyApply(delivered->Quantity());
    App::SaveGame();
    OrderUpdated(*delivered, true);
    return true;
}

void Store::DeliverAllPendingOrders() {
    // `PendingOrders` returns a separate list, which the loop needs because each delivery erases
    // from `_pendingOrders`.
    for (const Ref<Order>& order : PendingOrders()) {
        DeliverOrder(order);
    }
}

BuyResult Store::CanBuyInstantDelivery(const Order* order, std::optional<DateTime> now) const {
    // Compares addresses only, so a null pointer or an order already delivered is turned away
    // before it is dereferenced.
    if (std::ranges::find(_pendingOrders, order, &std::shared_ptr<Order>::get) == _pendingOrders.end()) {
        return BuyResult::FailedCantBuyApply;
    }
    const std::optional<int> cost = order->GetInstantDeliveryCost(now.value_or(App::DateTime().UtcNow()));
    if (!cost) {
        return BuyResult::FailedCurrencyNotAvailable;
    }
    return Wallet::Balance(Currency::Hard) < *cost ? BuyResult::FailedNotEnoughCurrency : BuyResult::Succeeded;
}

BuyResult Store::CanBuyInstantDelivery(const IBuyable* item, std::optional<DateTime> now) const {
    return CanBuyInstantDelivery(GetPendingOrderForItem(item), now);
}

BuyResult Store::BuyInstantDelivery(const Order* order, std::optional<DateTime> now) {
    // The time is fixed once for both the check and the charge. Two readings could give two costs,
    // and the player might pay one that was not checked.
    now = now.value_or(App::DateTime().UtcNow());
    const BuyResult check = CanBuyInstantDelivery(order, now);
    if (IsSuccess(check)) {
        const int cost = *order->GetInstantDeliveryCost(*now);
        Wallet::Add(Currency::Hard, -cost);
        Analytics::LogInstantDeliveryPurchased(*order->Item(), cost);
        // Follows the charge, so the save made inside includes both the payment and the delivery.
        DeliverOrder(order);
    }
    return check;
}

BuyResult Store::BuyInstantDelivery(const IBuyable* item, std::optional<DateTime> now) {
    return BuyInstantDelivery(GetPendingOrderForItem(item), now);
}

void Store::CheckPendingOrders() {
    // Orders make no progress until the clock is validated.
    if (_pendingOrders.empty() || !App::DateTime().Validated()) {
        return;
    }
    const DateTime now = App::DateTime().UtcNow();
    // A copy, since a listener may deliver any of them.
    const std::vector<std::shared_ptr<Order>> orders = _pendingOrders;
    for (const std::shared_ptr<Order>& order : orders | std::views::reverse) {
        // A listener called earlier in this loop may have delivered this order, so it is looked up
        // again before it is updated.
        if (std::ranges::count(_pendingOrders, order) > 0 && order->Update(now)) {
            OrderUpdated(*order, false);
        }
    }
}

}  // namespace quorrel
