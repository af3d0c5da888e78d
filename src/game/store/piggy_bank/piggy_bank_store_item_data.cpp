/*
 * Puts the piggy bank on sale as a store pack: the purchase check asks the bank whether it is open
 * and holds anything, and the purchase breaks it. One purchase means one break, so both ignore the
 * quantity.
 */
#include "game/store/piggy_bank/piggy_bank_store_item_data.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"

namespace quorrel {
namespace {

const engine::Registered<PiggyBankStoreItemData> registered;

}  // namespace

void PiggyBankStoreItemData::Describe(engine::Type<PiggyBankStoreItemData>& type) {
    type.Base<StoreItemPackData>();
    type.Field("piggyBankBreakTier", &PiggyBankStoreItemData::_piggyBankBreakTier);
}

bool PiggyBankStoreItemData::CanBuyApply(int /*quantity*/) const {
    const engine::Ref<PiggyBankInteractor> bank = App::PiggyBankInteractor();
    // With no bank on the application the pack is refused too.
    return bank && bank->IsPiggyBankOpen() && bank->CurrentAmount() > 0;
}

void PiggyBankStoreItemData::BuyApply(int /*quantity*/) {
    if (const engine::Ref<PiggyBankInteractor> bank = App::PiggyBankInteractor()) {
        bank->BreakPiggyBank();
    }
}

}  // namespace quorrel
