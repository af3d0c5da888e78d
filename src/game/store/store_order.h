#pragma once

#include <optional>

#include "game/persistence/save/saveable.h"
#include "game/store/buyable.h"

namespace quorrel {

/// Something that has been paid for and waits for its delivery, also known as `Store::Order`. The store owns it, and a
/// `Ref` to it reads as none once it has been delivered.
class StoreOrder final : public engine::Tracked {
public:
    enum class SaveTag { Item = 0, BoughtTime = 1, Quantity = 2, IsReady = 3 };

    StoreOrder(IBuyable& item, engine::DateTime boughtTime, int quantity);
    /// From what `Save` wrote. An order with no date counts as bought now.
    StoreOrder(IBuyable& item, const SaveObject& saved, engine::DateTime now);

    const engine::Ref<IBuyable>& Item() const { return _item; }
    engine::DateTime BoughtTime() const { return _boughtTime; }
    int Quantity() const { return _quantity; }
    /// By the item's delivery time as it is now.
    engine::DateTime ReadyTime() const { return _boughtTime + _item->DeliveryTime(); }
    bool IsReady() const { return _isReady; }
    bool WillBeReadyAt(engine::DateTime now) const { return now >= ReadyTime(); }
    /// Negative once it is ready.
    engine::TimeSpan GetRemainingTime(engine::DateTime now) const { return ReadyTime() - now; }
    /// In hard currency; none if the wait cannot be skipped.
    std::optional<int> GetInstantDeliveryCost(engine::DateTime now) const;

    /// Marks it ready when its time has come. True about once a second, when listeners should hear of it.
    bool Update(engine::DateTime now);
    SaveObject Save() const;

private:
    engine::Ref<IBuyable> _item;
    engine::DateTime _boughtTime;
    int _quantity;
    bool _isReady = false;
    engine::DateTime _lastNotificationTime;
};

}  // namespace quorrel
