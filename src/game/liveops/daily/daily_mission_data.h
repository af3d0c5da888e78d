#pragma once

#include <vector>

#include "game/campaign/level_data.h"
#include "game/core/utils/ranges.h"
#include "widgets/localization.h"

namespace quorrel {

class WeaponData;

/// A city's daily level: a sequence of random missions played one a day in order, each with a rifle bound to the run
/// until it is won. While one of its scenes is open, that mission stays current. A file with no mission, or with two
/// missions on one scene, does not load.
class DailyMissionData final : public LevelData {
public:
    enum class SaveTag { CurrentDailyIndex, CurrentWeapon, DailyMissionDone };

    class ILevel {
    public:
        virtual ~ILevel() = default;
        virtual const MissionInfo& GetMissionInfo() const = 0;
    };

    struct DailyMissionInfo : ILevel {
        static void Describe(engine::Type<DailyMissionInfo>& type);

        const MissionInfo& GetMissionInfo() const override { return _missionInfo; }

        std::vector<WeaponCategory> _usableWeaponCategories;
        MissionInfo _missionInfo;
        /// Of the mission's whole time.
        VantorUtils::Range _relativeTimeTiers;
    };

    static constexpr int DefaultXPReward = 1;

    static void Describe(engine::Type<DailyMissionData>& type);
    void Validate() const override;

    int RepetitionSeed() const { return _initialSeed + NumberOfWins(); }
    /// Always within the sequence.
    int CurrentDailyIndex() const;
    void SetCurrentDailyIndex(int index);
    const DailyMissionInfo& CurrentLevel() const;
    const DailyMissionInfo& CurrentDailyMission() const { return CurrentLevel(); }
    const DailyMissionInfo& LastMissionInfo() const;
    const VantorUtils::RangeInt& WeaponTierRange() const { return _weaponTierRange; }
    std::vector<engine::Ref<WeaponData>> UsableWeaponList() const;
    const engine::Ref<WeaponData>& DailyMissionWeapon() const { return _dailyMissionWeapon; }
    bool DailyMissionDone() const { return _dailyMissionDone; }
    bool ForceNewLevel = false;

    const MissionInfo& CurrentMissionInfo() const override { return CurrentLevel()._missionInfo; }
    std::vector<const MissionInfo*> GetMissionInfos() const override;
    std::string MapTitle() const override { return widgets::Localization::Get(_mapTitle); }
    std::string BriefMenus() const override;
    RewardsData::Info BaseMissionReward() const override { return CurrentMissionInfo().BaseReward(DefaultXPReward); }
    int EnergyCost() const override { return CurrentMissionInfo().EnergyCostBias() + 1; }
    bool RequirementsBlockProgress() const override { return true; }
    /// The key of the briefing's text, which follows the seed.
    std::string PopupContentKey() const;

    void Start() override;
    void Win() override;
    /// Goes on to the next run without paying.
    void Skip();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

protected:
    void OnDisable() override;

private:
    void SetDailyMission();

    widgets::TextKey _mapTitle;
    VantorUtils::RangeInt _weaponTierRange;
    std::vector<DailyMissionInfo> _levelSequence;
    int _initialSeed = 1;
    int _startingDailyIndex = 0;

    int _currentDailyIndex = 0;
    engine::Ref<WeaponData> _dailyMissionWeapon;
    bool _dailyMissionDone = true;
    int _lastMissionIndex = 0;
};

}  // namespace quorrel
