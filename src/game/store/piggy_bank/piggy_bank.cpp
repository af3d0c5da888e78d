/*
 * Keeps the stored amount within bounds and raises an event on real changes. Loading goes through
 * the same setter, so a saved 150 under a ceiling of 100 becomes 100.
 */
#include "game/store/piggy_bank/piggy_bank.h"

#include <algorithm>

#include "game/core/app.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"

namespace quorrel {

void PiggyBank::SetCurrentAmount(int amount) {
    const engine::Ref<PiggyBankInteractor> interactor = App::PiggyBankInteractor();
    // Without an interactor the ceiling is 0, and any amount set becomes 0.
    const int ceiling = interactor ? interactor->GetCurrentMaxAmount() : 0;
    // A negative ceiling is raised to 0, because std::clamp needs its upper bound not to lie below
    // the lower one.
    const int old = std::exchange(_currentAmount, std::clamp(amount, 0, std::max(ceiling, 0)));
    if (old != _currentAmount) {
        CurrentAmountChanged(old, _currentAmount);
    }
}

SaveValue PiggyBank::Save() const {
    SaveObject object;
    object.Set(SaveTag::CurrentAmount, _currentAmount);
    return object;
}

void PiggyBank::Load(const SaveValue& value) {
    SetCurrentAmount(value.AsObject()[SaveTag::CurrentAmount].AsInt());
}

}  // namespace quorrel
