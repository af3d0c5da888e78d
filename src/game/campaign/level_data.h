#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "game/campaign/mission_info.h"
#include "game/content/bundles/bundle_manifest.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class RegionData;
class SceneryData;
class TimeLimitedEventData;

/// A playable level of any kind, with the player's record in it. It lives for the run; the list that holds it links it
/// to its region and forwards its events. Loading never fails: what is missing reads as nothing played.
class LevelData : public engine::DataAsset, public ISaveable {
public:
    using MissionInfo = LevelMissionInfo;

    enum class Type { Normal, Special, Repetition, Daily, WorldTour, TimeEvent, Pvp, Arena };
    enum class SaveTag { UniqueId, Completed, NumberOfWins, NumberOfFails, NumberOfStarts, NumberOfAttempts };

    /// How a program should play the level.
    struct AutomatorLevelSettings {
        enum class FocusedCollider { Body, Head };

        static void Describe(engine::Type<AutomatorLevelSettings>& type);

        float delay = 0;  // seconds
        float timeout = 60;
        FocusedCollider focusedCollider = FocusedCollider::Head;
        std::vector<std::string> hittablesNamesProhibitedToShoot{"Bombs1"};
    };

    /// What the owner of a level tells it about itself.
    struct Links {
        int number = -1;
        RegionData* region = nullptr;  // which holds the level, and clears this when it lets go
        engine::Ref<SceneryData> scenery;
    };

    static void Describe(engine::Type<LevelData>& type);

    /// A win raises these three in this order: before any counter changes, on the first win of a kind that can be
    /// completed, and when all is counted.
    engine::Event<> WillWin;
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
    bool BelongsToRegion() const { return _levelType <= Type::Daily; }
    bool IsProgressLevel() const { return _levelType <= Type::Special; }
    /// It is played over and over, and never completed.
    bool IsCountedByRepetition() const { return _levelType >= Type::Repetition && _levelType <= Type::TimeEvent; }

    void Link(Links links) { _links = std::move(links); }
    /// Its place in its list; -1 outside any.
    int Number() const { return _links.number; }
    engine::Ref<RegionData> Region() const;
    const engine::Ref<SceneryData>& Scenery() const { return _links.scenery; }
    /// Empty without a scenery.
    std::string ScenerySceneName() const;
    const engine::Ref<TimeLimitedEventData>& TimeLimitedEvent() const { return _timeLimitedEvent; }
    void SetTimeLimitedEvent(engine::Ref<TimeLimitedEventData> event) { _timeLimitedEvent = std::move(event); }

    bool IsCompleted() const { return _isCompleted; }
    void SetIsCompleted(bool completed) { _isCompleted = completed; }
    int NumberOfStarts() const { return _numberOfStarts; }
    void SetNumberOfStarts(int count) { _numberOfStarts = count; }
    int NumberOfWins() const { return _numberOfWins; }
    void SetNumberOfWins(int count) { _numberOfWins = count; }
    int NumberOfFails() const { return _numberOfFails; }
    void SetNumberOfFails(int count) { _numberOfFails = count; }
    int NumberOfFinishes() const { return _numberOfWins + _numberOfFails; }
    int NumberOfAttemptsUntilVictory() const { return _numberOfAttemptsUntilVictory; }
    /// Since the last win, while the level has stayed current.
    int NumberOfRecentFails() const { return _numberOfRecentFails; }
    void SetNumberOfRecentFails(int count) { _numberOfRecentFails = count; }
    void ResetRecentFails() { _numberOfRecentFails = 0; }
    int RecentHeadshots() const { return _recentHeadshots; }
    void SetRecentHeadshots(int count) { _recentHeadshots = count; }
    /// The reward as it stood when the last run began; the present one if none has since the launch.
    RewardsData::Info RecentReward() const { return _recentReward ? *_recentReward : MissionReward(); }
    void SetRecentReward(const RewardsData::Info& reward) { _recentReward = reward; }
    /// With what the headshots paid.
    virtual int64_t RecentTotalSoftCurrencyReward() const;

    bool IsCurrent() const { return _isCurrent; }
    void SetIsCurrent(bool current);
    virtual void Start();
    virtual void Win();
    virtual void Fail();
    /// Forgets the player's record, the listeners and the links.
    void Clear();

    /// The mission that the level offers now. What follows answers for that one.
    virtual const MissionInfo& CurrentMissionInfo() const = 0;
    /// Every mission that it can offer.
    virtual std::vector<const MissionInfo*> GetMissionInfos() const = 0;
    virtual std::string SceneName() const { return CurrentMissionInfo().SceneName(); }
    virtual std::string MissionCode() const { return CurrentMissionInfo().MissionCode(); }
    bool SceneryDetached() const { return CurrentMissionInfo().SceneryDetached(); }
    virtual std::string Title() const;
    virtual std::string BriefMenus() const;
    /// Empty for a level with no caption of its own.
    virtual std::string MapTitle() const { return {}; }
    virtual bool IsSkipable() const { return false; }
    /// What the next win pays.
    virtual RewardsData::Info MissionReward() const { return BaseMissionReward(); }
    /// Before the cut for a replay.
    virtual RewardsData::Info BaseMissionReward() const = 0;
    virtual int EnergyCost() const = 0;
    /// Ignored by the kinds whose cost follows from their mission.
    virtual void SetEnergyCost(int /*cost*/) {}
    virtual Player::Powerup::Powerups RecommendedPowerup() const { return CurrentMissionInfo().RecommendedPowerup(); }

    virtual const WeaponParams& WeaponRequirements() const { return CurrentMissionInfo().WeaponRequirements(); }
    /// Empty for any.
    virtual std::vector<WeaponCategory> AllowedWeaponCategories() const;
    /// A weapon that falls short cannot be taken in; otherwise upgrades are only advised.
    virtual bool RequirementsBlockProgress() const = 0;
    bool IsWeaponEnough(const WeaponParams& weapon) const { return weapon.IsBetterThan(WeaponRequirements()); }
    /// These two are true if the level would recommend something better.
    bool HasRecommendedWeaponParams(const WeaponParams& weapon) const { return !IsWeaponEnough(weapon); }
    bool HasRecommendedWeaponCategory(WeaponCategory category) const;
    bool HasWeaponOverride() const;

    /// What a region's level needs beyond its region's bundles.
    BundleGroup GetBundles() const;
    bool IsCached() const;
    bool IncludeInSharedBundles() const { return SceneryDetached(); }
    /// Its region's second repeatable level, or a daily one.
    bool IsSecondary() const;

    const AutomatorLevelSettings& AutomatorSettings() const { return _automatorSettings; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

protected:
    void OnDisable() override { Clear(); }

private:
    std::string _uniqueId;
    AutomatorLevelSettings _automatorSettings;

    Type _levelType = Type::Normal;
    Links _links;
    engine::Ref<TimeLimitedEventData> _timeLimitedEvent;
    bool _isCompleted = false;
    int _numberOfStarts = 0;
    int _numberOfWins = 0;
    int _numberOfFails = 0;
    int _numberOfAttemptsUntilVictory = 0;
    int _numberOfRecentFails = 0;
    int _recentHeadshots = 0;
    std::optional<RewardsData::Info> _recentReward;
    bool _isCurrent = false;
};

}  // namespace quorrel
