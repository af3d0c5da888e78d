#pragma once

#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

/// Decides when a player who is stuck before the second city gets the one-time help, and remembers that they got it.
/// It sits on the application root; the menus hand the help out.
class HelpsToReachSecondCity final : public engine::Component, public ISaveable {
public:
    enum class SaveTag { PrizeGiven };

    static void Describe(engine::Type<HelpsToReachSecondCity>& type);

    bool ShouldGivePrizesToReachSecondCity() const;
    /// Otherwise the help is the coins.
    bool ShouldGiveFullUpgrades() const;
    int CoinsPrizeAmount() const { return _coinsPrizeAmount; }
    bool PrizeGiven() const { return _prizeGiven; }
    void SetPrizeGiven(bool given) { _prizeGiven = given; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    int _coinsPrizeAmount = 0;
    bool _prizeGiven = false;
};

}  // namespace quorrel
