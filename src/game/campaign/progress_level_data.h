#pragma once

#include "game/campaign/level_data.h"

namespace engine {
class Texture;
}

namespace quorrel {

/// A level of one mission, which pays in full once and a tenth for each replay.
class ProgressLevelData : public LevelData {
public:
    static constexpr double ReplayRewardReduction = 0.1;

    static void Describe(engine::Type<ProgressLevelData>& type);

    const MissionInfo& CurrentMissionInfo() const override { return _missionInfo; }
    std::vector<const MissionInfo*> GetMissionInfos() const override { return {&_missionInfo}; }
    std::string SceneName() const override;
    std::string MissionCode() const override;
    RewardsData::Info MissionReward() const override;

private:
    MissionInfo _missionInfo;
};

/// A level of a city's story.
class NormalLevelData : public ProgressLevelData {
public:
    bool RequirementsBlockProgress() const override { return false; }
};

/// A special operation. A city's last one opens the next city.
class SpecialLevelData : public ProgressLevelData {
public:
    static void Describe(engine::Type<SpecialLevelData>& type);

    bool RequirementsBlockProgress() const override { return true; }
    int EnergyCost() const override { return CurrentMissionInfo().EnergyCostBias() + 2; }
    std::vector<WeaponCategory> AllowedWeaponCategories() const override;
    bool MustUseVantor() const { return _mustUseVantor; }
    void SetMustUseVantor(bool must) { _mustUseVantor = must; }

    /// None while its bundle is not loaded.
    engine::Ref<engine::Texture> Picture() const;

private:
    int DefaultXPReward() const override { return 2; }

    std::string _pictureName;
    std::vector<std::string> _abPictureNames;
    bool _mustUseVantor = false;
};

}  // namespace quorrel
