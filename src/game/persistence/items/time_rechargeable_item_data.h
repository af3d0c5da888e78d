#pragma once

#include "engine/base/date_time.h"
#include "game/core/utils/dates.h"
#include "game/persistence/items/item_data.h"

namespace quorrel {

class TemporaryItemData;

/// An item, such as energy, that regains one unit in each interval of the trusted clock, up to its maximum.
/// The count begins when a unit is spent from a full stock.
class TimeRechargeableItemData : public GenericItemData {
public:
    enum class SaveTag { NextRecharge = 0 };

    static void Describe(engine::Type<TimeRechargeableItemData>& type);

    /// The time left until the next unit, about once a second while counting.
    engine::Event<engine::TimeSpan> OnRechargeTimeChanged;

    /// Raised by the boost while the player holds the subscription.
    int64_t LongMaxQuantity() const override;
    int64_t RawLongMaxQuantity() const { return GenericItemData::LongMaxQuantity(); }
    bool IsBoosted() const;
    engine::TimeSpan TimePerItem() const { return _timePerItem; }

    void Refill() { SetAmount(MaxQuantity()); }
    /// Regains the units whose time has come. Does nothing while the clock is not validated.
    virtual void CheckRecharge();

    /// The present while the item is full.
    virtual engine::DateTime NextRechargeDate() const;
    virtual void SetNextRechargeDate(engine::DateTime date) { _nextRechargeDate = date; }
    virtual engine::DateTime FullRechargeDate() const;

    void Validate() const override;

protected:
    void OnAmountChanged(int oldAmount, int newAmount) override;
    void SaveTo(SaveObject& object, const SaveDocument& document) const override;
    void LoadFrom(const SaveObject& object, const SaveDocument& document) override;

private:
    void ReportTimeLeft(engine::DateTime now);

    VantorUtils::TimeSpanWrapper _timePerItem;
    engine::Ref<TemporaryItemData> _subscriptionToBoost;
    float _subscriptionBoost = 0.2f;  // a share of the maximum

    engine::DateTime _nextRechargeDate = engine::DateTime::FromTicks(0, engine::DateTimeKind::Utc);
    engine::DateTime _lastNotificationDate;
};

}  // namespace quorrel
