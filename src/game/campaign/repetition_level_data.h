#pragma once

#include "game/campaign/level_data.h"
#include "widgets/localization.h"

namespace quorrel {

/// A level that offers another mission after each win, in an order that its seed fixes for every player. It pays in
/// full every time. A file with no mission does not load.
class RepetitionLevelData : public LevelData {
public:
    struct RandomLevel {
        static void Describe(engine::Type<RandomLevel>& type);

        float weight = 1;
        MissionInfo missionInfo;
    };

    /// Played at that number of wins; or in turn, if there are no random ones.
    struct FixedLevel {
        static void Describe(engine::Type<FixedLevel>& type);

        int numberOfWins = 0;
        MissionInfo missionInfo;
    };

    static constexpr int NoSeed = -1;

    static void Describe(engine::Type<RepetitionLevelData>& type);

    /// While its scene is the active one, a mission stays current whatever the number of wins.
    const MissionInfo& CurrentMissionInfo() const override;
    std::vector<const MissionInfo*> GetMissionInfos() const override;
    std::string MapTitle() const override;
    std::string BriefMenus() const override;
    bool IsSkipable() const override { return _skipable; }
    bool RequirementsBlockProgress() const override;

    virtual const std::vector<RandomLevel>& Levels() const { return _levels; }
    virtual int RepetitionSeedVariation() const { return NumberOfWins(); }
    int RepetitionSeed() const;
    int SeedOverride() const { return _seedOverride; }
    void SetSeedOverride(int seed) { _seedOverride = seed; }
    /// Forces the seed that so many wins would give.
    void SetLevelOverride(int repetition) { _seedOverride = _initialSeed + repetition; }

    /// Moves on to the next mission, with no reward and no event.
    void Skip();

    void Validate() const override;

protected:
    void OnDisable() override;

private:
    const MissionInfo& PickByWeight() const;

    std::vector<RandomLevel> _levels;
    int _initialSeed = 0;
    std::vector<FixedLevel> _fixedLevels;
    widgets::TextKey _mapTitle;
    std::vector<int> _bannedSeeds;
    bool _skipable = true;
    int _seedOverride = NoSeed;
};

}  // namespace quorrel
