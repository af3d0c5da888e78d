#pragma once

#include "game/campaign/level_data.h"
#include "widgets/localization.h"

namespace quorrel {

/// A level that offers another mission after each win, in an order that is the same for every player. It is never
/// completed, and always pays in full. A file with no mission does not load.
class RepetitionLevelData : public LevelData {
public:
    struct RandomLevel {
        static void Describe(engine::Type<RandomLevel>& type);

        float weight = 1;
        MissionInfo missionInfo;
    };

    /// Played at that number of wins. Without random missions, the fixed ones take turns instead.
    struct FixedLevel {
        static void Describe(engine::Type<FixedLevel>& type);

        int numberOfWins = 0;
        MissionInfo missionInfo;
    };

    static constexpr int DefaultXPReward = 1;
    static constexpr int NoSeedOverride = -1;

    static void Describe(engine::Type<RepetitionLevelData>& type);
    void Validate() const override;

    /// While the scene of one of its missions is open, that one stays current, whatever has been won since.
    const MissionInfo& CurrentMissionInfo() const override;
    std::vector<const MissionInfo*> GetMissionInfos() const override;
    std::string MapTitle() const override;
    std::string BriefMenus() const override;
    bool IsSkipable() const override { return _skipable; }
    RewardsData::Info BaseMissionReward() const override { return CurrentMissionInfo().BaseReward(DefaultXPReward); }
    int EnergyCost() const override { return CurrentMissionInfo().EnergyCostBias() + 1; }
    bool RequirementsBlockProgress() const override;

    virtual const std::vector<RandomLevel>& Levels() const { return _levels; }
    int RepetitionSeed() const;
    int SeedOverride() const { return _seedOverride; }
    void SetSeedOverride(int seed) { _seedOverride = seed; }
    /// Forces the seed of that repetition, banned or not.
    void SetLevelOverride(int repetition) { _seedOverride = _initialSeed + repetition; }
    /// Goes on to the next mission. Nothing is paid, and nobody is told.
    void Skip();

protected:
    virtual int RepetitionSeedVariation() const { return NumberOfWins(); }
    void OnDisable() override;

private:
    const MissionInfo* LoadedMission() const;
    const MissionInfo* FixedMission() const;
    const MissionInfo& RandomMission() const;

    std::vector<RandomLevel> _levels;
    int _initialSeed = 1;
    std::vector<FixedLevel> _fixedLevels;
    widgets::TextKey _mapTitle;
    std::vector<int> _bannedSeeds;
    bool _skipable = true;
    int _seedOverride = NoSeedOverride;
};

}  // namespace quorrel
