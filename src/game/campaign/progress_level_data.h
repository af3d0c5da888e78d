#pragma once

#include "game/campaign/level_data.h"

namespace engine {
class Texture;
}

namespace quorrel {

/// A level with one mission, which pays in full once. Its scene and texts may differ with the player's group in the
/// test of mission orders.
class ProgressLevelData : public LevelData {
public:
    /// The share of the reward that a replay pays.
    static constexpr double ReplayRewardReduction = 0.1;

    static void Describe(engine::Type<ProgressLevelData>& type);

    const MissionInfo& CurrentMissionInfo() const override { return _missionInfo; }
    std::vector<const MissionInfo*> GetMissionInfos() const override { return {&_missionInfo}; }
    std::string SceneName() const override;
    std::string MissionCode() const override;
    RewardsData::Info MissionReward() const override;

protected:
    /// The variant of the player's group, or `plain` if there is none.
    static const std::string& ChooseVariant(const std::string& plain, const std::vector<std::string>& variants);

private:
    MissionInfo _missionInfo;
};

/// A story level.
class NormalLevelData : public ProgressLevelData {
public:
    static constexpr int DefaultXPReward = 1;

    RewardsData::Info BaseMissionReward() const override { return CurrentMissionInfo().BaseReward(DefaultXPReward); }
    int EnergyCost() const override { return CurrentMissionInfo().EnergyCostBias() + 1; }
    bool RequirementsBlockProgress() const override { return false; }
};

/// A Spec Ops level. A city's last one opens the next city.
class SpecialLevelData : public ProgressLevelData {
public:
    static constexpr int DefaultXPReward = 2;

    static void Describe(engine::Type<SpecialLevelData>& type);

    RewardsData::Info BaseMissionReward() const override { return CurrentMissionInfo().BaseReward(DefaultXPReward); }
    int EnergyCost() const override { return CurrentMissionInfo().EnergyCostBias() + 2; }
    bool RequirementsBlockProgress() const override { return true; }
    std::vector<WeaponCategory> AllowedWeaponCategories() const override;

    /// None while its bundle is not loaded.
    engine::Ref<engine::Texture> Picture() const;
    /// Only long-range rifles may be taken in.
    bool MustUseVantor() const { return _mustUseVantor; }
    void SetMustUseVantor(bool must) { _mustUseVantor = must; }

private:
    std::string _pictureName;
    std::vector<std::string> _abPictureNames;
    bool _mustUseVantor = false;
};

}  // namespace quorrel
