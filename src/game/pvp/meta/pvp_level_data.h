#pragma once

#include "game/campaign/repetition_level_data.h"

namespace quorrel {

/// The level that every arena match is played on. It pays its mission's reward with the arena's currency, costs what
/// the arena's hub sets (one unit of arena energy), and remembers the currency that the last match granted.
class PvpLevelData : public RepetitionLevelData {
public:
    static void Describe(engine::Type<PvpLevelData>& type);

    const widgets::TextKey& LevelDescription() const { return _levelDescription; }

    RewardsData::Info BaseMissionReward() const override;
    /// Whether the selected level advises another category than that of the player's rifle.
    bool RequirementsBlockProgress() const override;
    int EnergyCost() const override { return _energyCost; }
    void SetEnergyCost(int cost) override { _energyCost = cost; }
    int64_t RecentTotalSoftCurrencyReward() const override { return _recentReward; }
    void SetRecentRewards(int64_t amount) { _recentReward = static_cast<int>(amount); }

protected:
    int RepetitionSeedVariation() const override { return NumberOfStarts(); }

private:
    widgets::TextKey _levelDescription;
    int _recentReward = 0;
    int _energyCost = 1;
};

}  // namespace quorrel
