#pragma once

#include "game/store/packs/store_item_pack_data.h"

namespace quorrel {

/// The pack that breaks the piggy bank, one for each number of earlier breaks. Buying it pays out the bank instead of
/// giving its own lines; it is refused while the bank is closed or empty.
class PiggyBankStoreItemData : public StoreItemPackData {
public:
    static void Describe(engine::Type<PiggyBankStoreItemData>& type);

    int PiggyBankBreakTier() const { return _piggyBankBreakTier; }

    bool CanBuyApply(int quantity) const override;
    void BuyApply(int quantity) override;

private:
    int _piggyBankBreakTier = 0;
};

}  // namespace quorrel
