#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "game/campaign/mission_info.h"
#include "game/content/bundles/bundle_manifest.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class RegionData;
class SceneryData;

/// A level of any kind: its authored data, and the player's runs of it. The list that holds it links it to its region;
/// until then its number is -1, and it has no region or scenery. Loading ignores what it cannot read.
class LevelData : public engine::DataAsset, public ISaveable {
public:
    using MissionInfo = quorrel::MissionInfo;

    /// `WorldTour` is a tournament's level.
    enum class Type { Normal = 0, Special, Repetition, Daily, WorldTour, TimeEvent, Pvp, Arena };
    enum class SaveTag { UniqueId = 0, Completed, NumberOfWins, NumberOfFails, NumberOfStarts, NumberOfAttempts };

    /// How the automatic player should go about the level.
    struct AutomatorLevelSettings {
        enum class FocusedCollider { Body = 0, Head = 1 };

        static void Describe(engine::Type<AutomatorLevelSettings>& type);

        float delay = 0;  // seconds
        float timeout = 60;
        FocusedCollider focusedCollider = FocusedCollider::Head;
        std::vector<std::string> hittablesNamesProhibitedToShoot{"Bombs1"};
    };

    static void Describe(engine::Type<LevelData>& type);

    /// Before a win changes any counter; the reward is paid in answer to it.
    engine::Event<> WillWin;
    /// At the first win of a level that is not repeatable, before that win is counted.
    engine::Event<> Completed;
    engine::Event<> Won;
    engine::Event<> Failed;

    const std::string& UniqueId() const { return _uniqueId; }
    Type LevelType() const { return _levelType; }
    void SetLevelType(Type type) { _levelType = type; }
    bool IsRepetition() const { return _levelType == Type::Repetition; }
    bool IsDaily() const { return _levelType == Type::Daily; }
    bool IsTournament() const { return _levelType == Type::WorldTour; }
    bool IsTimeEvent() const { return _levelType == Type::TimeEvent; }
    bool IsPvp() const { return _levelType == Type::Pvp; }
    bool IsArena() const { return _levelType == Type::Arena; }
    bool BelongsToRegion() const { return _levelType < Type::WorldTour; }
    bool IsProgressLevel() const { return _levelType < Type::Repetition; }
    /// Such a level is never completed; its number of wins tells its rounds apart.
    bool IsRepeatable() const { return IsRepetition() || IsDaily() || IsTournament() || IsTimeEvent(); }

    /// For the list that holds the level.
    void Link(int number, engine::Ref<RegionData> region, engine::Ref<SceneryData> scenery);
    int Number() const { return _number; }
    engine::Ref<RegionData> Region() const { return _region; }
    engine::Ref<SceneryData> Scenery() const { return _scenery; }
    /// Empty without a scenery.
    std::string ScenerySceneName() const;

    /// The mission that the level offers now.
    virtual const MissionInfo& CurrentMissionInfo() const = 0;
    MissionInfo& EditCurrentMissionInfo() { return const_cast<MissionInfo&>(CurrentMissionInfo()); }
    virtual std::vector<const MissionInfo*> GetMissionInfos() const = 0;
    virtual std::string SceneName() const { return CurrentMissionInfo().SceneName(); }
    virtual std::string MissionCode() const { return CurrentMissionInfo().MissionCode(); }
    virtual bool SceneryDetached() const { return CurrentMissionInfo().SceneryDetached(); }
    virtual std::string Title() const;
    virtual std::string BriefMenus() const;
    /// Empty for a level with no caption on the map.
    virtual std::string MapTitle() const { return {}; }
    virtual bool IsSkipable() const { return false; }
    virtual int EnergyCost() const { return CurrentMissionInfo().EnergyCostBias() + 1; }
    virtual Player::Powerup::Powerups RecommendedPowerup() const { return CurrentMissionInfo().RecommendedPowerup(); }
    const AutomatorLevelSettings& AutomatorSettings() const { return _automatorSettings; }

    /// Before any reduction for a replay.
    virtual RewardsData::Info BaseMissionReward() const;
    /// What the next win pays.
    virtual RewardsData::Info MissionReward() const { return BaseMissionReward(); }
    /// Of the last run, headshots included.
    virtual int64_t RecentTotalSoftCurrencyReward() const;

    virtual WeaponParams WeaponRequirements() const { return CurrentMissionInfo().WeaponRequirements(); }
    /// Empty for any.
    virtual std::vector<WeaponCategory> AllowedWeaponCategories() const;
    /// Otherwise a better weapon is only advised.
    virtual bool RequirementsBlockProgress() const = 0;
    bool IsWeaponEnough(const WeaponParams& params) const { return params.IsBetterThan(WeaponRequirements()); }
    /// These two say that the level would recommend something else: the weapon falls short, or is of another kind.
    bool HasRecommendedWeaponParams(const WeaponParams& params) const { return !IsWeaponEnough(params); }
    bool HasRecommendedWeaponCategory(WeaponCategory category) const;
    bool HasWeaponOverride() const;

    bool IsCurrent() const { return _isCurrent; }
    /// Leaving a level forgets its recent fails.
    void SetIsCurrent(bool current);
    virtual void Start();
    virtual void Win();
    virtual void Fail();
    /// Back to a level that nobody has linked, played or listened to.
    void Clear();

    bool IsCompleted() const { return _runs.isCompleted; }
    void SetIsCompleted(bool completed) { _runs.isCompleted = completed; }
    int NumberOfStarts() const { return _runs.starts; }
    void SetNumberOfStarts(int count) { _runs.starts = count; }
    int NumberOfWins() const { return _runs.wins; }
    void SetNumberOfWins(int count) { _runs.wins = count; }
    int NumberOfFails() const { return _runs.fails; }
    int NumberOfFinishes() const { return _runs.wins + _runs.fails; }
    int NumberOfAttemptsUntilVictory() const { return _runs.attemptsUntilVictory; }
    int NumberOfRecentFails() const { return _runs.recentFails; }
    void SetNumberOfRecentFails(int count) { _runs.recentFails = count; }
    void ResetRecentFails() { _runs.recentFails = 0; }
    int RecentHeadshots() const { return _runs.recentHeadshots; }
    void SetRecentHeadshots(int count) { _runs.recentHeadshots = count; }
    /// The reward as it stood when the last run began; that of the next win if none has since the launch.
    RewardsData::Info RecentReward() const { return _runs.recentReward ? *_runs.recentReward : MissionReward(); }
    void SetRecentReward(const RewardsData::Info& reward) { _runs.recentReward = reward; }

    /// What a region's level needs beyond its region's bundles.
    BundleGroup GetBundles() const;
    bool IsCached() const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

protected:
    void OnDisable() override { Clear(); }
    /// For a mission that names none.
    virtual int DefaultXPReward() const { return 1; }

private:
    struct Runs {
        bool isCompleted = false;
        int starts = 0;
        int wins = 0;
        int fails = 0;
        int attemptsUntilVictory = 0;
        int recentFails = 0;
        int recentHeadshots = 0;
        std::optional<RewardsData::Info> recentReward;
    };

    std::string _uniqueId;
    AutomatorLevelSettings _automatorSettings;

    Type _levelType = Type::Normal;
    int _number = -1;
    engine::Ref<RegionData> _region;
    engine::Ref<SceneryData> _scenery;
    bool _isCurrent = false;
    Runs _runs;
};

}  // namespace quorrel
