#pragma once

#include "engine/base/event.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

/// The diamonds that the piggy bank holds. Its interactor owns it; an amount is always within 0 and the ceiling of
/// the present tier.
class PiggyBank : public engine::Tracked {
public:
    enum class SaveTag { CurrentAmount = 0 };

    /// With the old amount and the new, only when it changes.
    engine::Event<int, int> CurrentAmountChanged;

    int CurrentAmount() const { return _currentAmount; }
    /// Clamped to the interactor's present ceiling.
    void SetCurrentAmount(int amount);

    SaveValue Save() const;
    void Load(const SaveValue& value);

private:
    int _currentAmount = 0;
};

}  // namespace quorrel
