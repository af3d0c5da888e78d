/*
 * Keeps one paid order: readiness is held once reached, and a separate timestamp spaces out
 * notifications. Loading runs the same Update as play does, so an order whose time passed before
 * loading is ready at once.
 */
#include "game/store/store_order.h"

#include <cmath>

#include "game/persistence/save/save_utils.h"

namespace quorrel {

StoreOrder::StoreOrder(IBuyable& item, engine::DateTime boughtTime, int quantity)
    : _item(&item), _boughtTime(boughtTime), _quantity(quantity), _lastNotificationTime(boughtTime) {}

StoreOrder::StoreOrder(IBuyable& item, const SaveObject& saved, engine::DateTime now)
    : StoreOrder(item, SaveUtils::LoadDateTime(saved[SaveTag::BoughtTime], now), saved[SaveTag::Quantity].AsInt()) {
    _isReady = saved[SaveTag::IsReady].AsBool();
    Update(now);
}

std::optional<int> StoreOrder::GetInstantDeliveryCost(engine::DateTime now) const {
    return _item->RemainingSkipDeliveryCost(GetRemainingTime(now));
}

bool StoreOrder::Update(engine::DateTime now) {
    // Once ready it stays ready, even if the item's delivery time grows or the clock goes back.
    _isReady = _isReady || WillBeReadyAt(now);
    // The absolute value makes a clock set back count too: 0.4 seconds reports nothing, -5 seconds
    // does.
    if (std::abs((now - _lastNotificationTime).TotalSeconds()) < 1) {
        return false;
    }
    _lastNotificationTime = now;
    return true;
}

SaveObject StoreOrder::Save() const {
    SaveObject object;
    object.Set(SaveTag::Item, _item->UniqueId());
    object.Set(SaveTag::BoughtTime, SaveUtils::SaveDateTime(_boughtTime));
    object.Set(SaveTag::Quantity, _quantity);
    object.Set(SaveTag::IsReady, _isReady);
    return object;
}

}  // namespace quorrel
