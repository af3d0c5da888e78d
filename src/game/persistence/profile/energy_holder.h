#pragma once

#include "engine/base/date_time.h"
#include "engine/base/event.h"

namespace quorrel {

/// A stock of energy as the energy bars and dialogs see it: the campaign's, the arena's or a tournament's.
class IEnergyHolder {
public:
    virtual ~IEnergyHolder() = default;

    /// The old amount and the new one.
    engine::Event<int, int> EnergyChanged;
    /// The time left until the next unit.
    engine::Event<engine::TimeSpan> EnergyRechargeTimeChanged;

    virtual int Energy() const = 0;
    virtual int MaxEnergy() const = 0;
    /// Whether the player holds the subscription that raises this maximum, and whether it is on offer at all.
    virtual bool HasSubscriptionExtraFill() const = 0;
    virtual bool IsOnSubscriptionExtraFillGroup() const = 0;
};

}  // namespace quorrel
