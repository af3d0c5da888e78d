#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/utils/dates.h"
#include "game/persistence/profile/patent.h"
#include "game/store/iap/iap_definition.h"

namespace quorrel {

/// The authored prices of one thing for sale, also known as `Store::BuyableInfo`. In a file, -1 or no price at all
/// means that it is not sold for that currency.
class BuyableInfo {
public:
    static void Describe(engine::Type<BuyableInfo>& type);

    /// None if it is not sold for real money.
    IapDefinition* IapId();
    std::vector<IapDefinition*> AllIapIds();

    std::optional<int64_t> SoftCurrencyCost() const;
    std::optional<int> HardCurrencyCost() const;
    std::optional<int> PVPCurrencyCost() const;
    std::optional<int> SkipDeliveryCost() const;
    engine::TimeSpan DeliveryTime() const { return _deliveryTime; }
    quorrel::Patent Patent() const { return _requiredPatent; }

private:
    static constexpr int NotSold = -1;

    IapDefinition _iapId;
    std::vector<IapDefinition> _abTestIds;
    int64_t _softCurrencyCost = NotSold;
    int64_t _ABInflationCost = NotSold;
    int _hardCurrencyCost = NotSold;
    int _pvpCurrencyCost = NotSold;
    VantorUtils::TimeSpanWrapper _deliveryTime;
    int _skipDeliveryCost = NotSold;
    quorrel::Patent _requiredPatent = quorrel::Patent::CopperRaven;
};

}  // namespace quorrel
