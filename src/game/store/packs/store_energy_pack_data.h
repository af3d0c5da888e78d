#pragma once

#include "game/persistence/items/time_rechargeable_item_data.h"
#include "game/store/packs/store_item_pack_data.h"

namespace quorrel {

/// Refills one kind of energy, and gives its lines as well. It cannot be bought while that energy is full.
class StoreEnergyPackData : public StoreItemPackData {
public:
    /// The section "Energy" of the remote configuration: for how long refills are free.
    struct Config {
        static void Describe(engine::Type<Config>& type);

        int FreeUpToLevelNumber = 10;
        int FreeUpToSpecialLevelNumber = 2;
        int MaxFreeCount = 10000;
    };

    static void Describe(engine::Type<StoreEnergyPackData>& type);

    /// 0 for a beginner, if the pack allows it. It grows with the maximum, which a subscription may raise.
    std::optional<int> HardCurrencyCost() const override;
    bool CanBuyApply(int /*quantity*/) const override { return _energyItem->CanAdd(1); }
    void BuyApply(int quantity) override;

private:
    bool _allowFreeRefills = false;
    engine::Ref<TimeRechargeableItemData> _energyItem;
};

}  // namespace quorrel
