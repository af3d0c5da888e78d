#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace quorrel {

/// The tuning that every gear upgrade shares: per-tier multipliers of cost and delivery time, and how much each level
/// adds to a rating. The arrays are indexed by tier; a tier beyond them counts as 0.
class GearGlobalConfigData : public engine::DataAsset {
public:
    static constexpr const char* ResourceName = "GearGlobalConfigData";
    /// The per-level tables stop here.
    static constexpr int TableLevels = 35;

    static void Describe(engine::Type<GearGlobalConfigData>& type);

    /// Arena currency for reaching `upgradeLevel`.
    int GetGearUpgradeCost(int upgradeLevel, int gearTier, float gearMultiplier) const;
    /// Seconds for reaching `upgradeLevel`.
    int GetGearUpgradeDeliveryTime(int upgradeLevel, int gearTier) const;
    float GetTierUpgradeLevelMult(int tier) const { return At(_globalLevelFactor, tier); }
    /// What the levels up to `level` add to a rating, before the gear's own scale.
    float GetUpgradeValueForLevel(int tier, int level) const;
    std::string ToJson() const;

private:
    static float At(const std::vector<float>& values, int tier);

    std::vector<float> _globalTierCostMult;
    std::vector<float> _globalDeliveryMult;
    std::vector<float> _globalLevelFactor;
    std::vector<float> _globalBaseRawUpgrade;
    float _referenceToVantorRation = 1.0f;
};

}  // namespace quorrel
