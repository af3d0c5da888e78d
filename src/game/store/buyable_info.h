#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/utils/dates.h"
#include "game/persistence/profile/patent.h"
#include "game/store/iap/iap_definition.h"

namespace quorrel {

class BuyableInfo;

/// Picks, among the products of one thing for sale, the one to sell now.
class IapIdChooser {
public:
    virtual ~IapIdChooser() = default;

    virtual IapDefinition* FindBestFitIap(BuyableInfo& info) const = 0;
};

/// The authored prices of one thing for sale, also known as `Store::BuyableInfo`. In a file, -1 or no price at all
/// means that it is not sold for that currency.
class BuyableInfo {
public:
    static void Describe(engine::Type<BuyableInfo>& type);

    /// None if it is not sold for real money.
    IapDefinition* IapId();
    std::vector<IapDefinition*> AllIapIds();
    void SetIapIdChooser(std::shared_ptr<const IapIdChooser> chooser) { _iapIdChooser = std::move(chooser); }

    std::optional<int64_t> SoftCurrencyCost() const;
    std::optional<int> HardCurrencyCost() const;
    std::optional<int> PVPCurrencyCost() const;
    std::optional<int> SkipDeliveryCost() const;
    void SetSkipDeliveryCost(std::optional<int> cost) { _skipDeliveryCost = cost.value_or(NotSold); }
    engine::TimeSpan DeliveryTime() const { return _deliveryTime; }
    void SetDeliveryTime(engine::TimeSpan time) { _deliveryTime.SetFromTimeSpan(time); }
    quorrel::Patent Patent() const { return _requiredPatent; }
    void SetPatent(quorrel::Patent patent) { _requiredPatent = patent; }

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
    std::shared_ptr<const IapIdChooser> _iapIdChooser;
};

}  // namespace quorrel
