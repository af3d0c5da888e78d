/*
 * Gives back units as the trusted clock passes `_nextRechargeDate`. Spending from a full stock
 * sets that date, and `CheckRecharge` moves it on by one interval for each unit regained. While
 * the stock is full the stored date is ignored and the present stands in for it.
 */
#include "game/persistence/items/time_rechargeable_item_data.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/items/temporary_item_data.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel {

using engine::DateTime;
using engine::TimeSpan;

const engine::Registered<TimeRechargeableItemData> registered;

void TimeRechargeableItemData::Describe(engine::Type<TimeRechargeableItemData>& type) {
    type.Base<GenericItemData>();
    type.Field("timePerItem", &TimeRechargeableItemData::_timePerItem);
    type.Field("subscriptionToBoost", &TimeRechargeableItemData::_subscriptionToBoost);
    type.Field("subscriptionBoost", &TimeRechargeableItemData::_subscriptionBoost);
}

void TimeRechargeableItemData::Validate() const {
    GenericItemData::Validate();
    // With an interval of zero the date would never move on, and `CheckRecharge` would fill the
    // stock at once.
    if (TimePerItem() <= TimeSpan::Zero() || RawLongMaxQuantity() <= 0) {
        throw engine::Error("timePerItem and maxQuantity must be above 0");
    }
}

int64_t TimeRechargeableItemData::LongMaxQuantity() const {
    const auto maximum = static_cast<double>(RawLongMaxQuantity());
    // A maximum of 5 with a boost of 0.2 becomes 6.
    return engine::ToLong(IsBoosted() ? maximum + maximum * _subscriptionBoost : maximum);
}

bool TimeRechargeableItemData::IsBoosted() const {
    return _subscriptionToBoost && _subscriptionToBoost->IsSubscriber();
}

void TimeRechargeableItemData::CheckRecharge() {
    if (!App::DateTime().Validated() || IsMaxedOut()) {
        return;
    }
    const DateTime now = App::DateTime().UtcNow();
    // A clock that was set back must not lengthen the wait.
    if (NextRechargeDate() > now + TimePerItem()) {
        SetNextRechargeDate(now + TimePerItem());
    }
    ReportTimeLeft(now);

    int amount = Amount();
    // Catches up on several intervals at once. With 1 of 5 units, 10 minutes each, a next date of
    // 12:00 and the time 12:25, it regains the units of 12:00, 12:10 and 12:20, giving 4 and a
    // next date of 12:30. The stored amount stays unchanged meanwhile, so `NextRechargeDate` keeps
    // returning the stored date.
    for (; amount < MaxQuantity() && now >= NextRechargeDate(); ++amount) {
        SetNextRechargeDate(NextRechargeDate() + TimePerItem());
    }
    if (amount != Amount()) {
        OnAmountChanged(Amount(), amount);
        SetAmount(amount);
    }
}

DateTime TimeRechargeableItemData::NextRechargeDate() const {
    return IsMaxedOut() ? App::DateTime().UtcNow() : _nextRechargeDate;
}

DateTime TimeRechargeableItemData::FullRechargeDate() const {
    // The unit now recharging is covered by `NextRechargeDate`, hence the 1. With 2 of 5 units, 10
    // minutes each and the next at 12:00, 2 further units make it full at 12:20.
    const int furtherUnits = std::max(MaxQuantity() - Amount() - 1, 0);
    return NextRechargeDate() + TimeSpan::FromTicks(TimePerItem().Ticks() * furtherUnits);
}

void TimeRechargeableItemData::OnAmountChanged(int oldAmount, int newAmount) {
    // Spending from a stock that is already short leaves the running countdown alone.
    if (oldAmount == MaxQuantity() && newAmount < oldAmount) {
        SetNextRechargeDate(App::DateTime().UtcNow() + TimePerItem());
    }
    GenericItemData::OnAmountChanged(oldAmount, newAmount);
}

void TimeRechargeableItemData::SaveTo(SaveObject& object, const SaveDocument& /*document*/) const {
    object.Set(SaveTag::NextRecharge, SaveUtils::SaveDateTime(NextRechargeDate().ToUniversalTime()));
}

void TimeRechargeableItemData::LoadFrom(const SaveObject& object, const SaveDocument& /*document*/) {
    // Runs after the amount is loaded, so it replaces any date that `OnAmountChanged` set during
    // that step.
    _nextRechargeDate = SaveUtils::LoadDateTime(object[SaveTag::NextRecharge], App::DateTime().UtcNow());
}

void TimeRechargeableItemData::ReportTimeLeft(DateTime now) {
    // The absolute difference lets reports go on after the clock was set back.
    if ((now - _lastNotificationDate).Absolute().Ticks() >= engine::TicksPerSecond) {
        OnRechargeTimeChanged(NextRechargeDate() - now);
        _lastNotificationDate = now;
    }
}

}  // namespace quorrel
