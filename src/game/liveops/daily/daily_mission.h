#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class DailyMissionData;
class WeaponData;

/// One daily mission a day once the player is far enough into the first city: played with a rifle they lack and cannot
/// yet afford, it unlocks again at the next UTC midnight after a win, and the time left at the win sets the discount at
/// which that rifle is then offered.
///
/// It lives on the application root. The gate reads the trusted clock. A remote discount table of any length but three,
/// or with amounts outside 0 to 100, gives way to the built-in one.
class DailyMission final : public engine::Component, public ISaveable {
public:
    enum class SaveTag { CurrentDay, CurrentDailyMissionDate, LastOfferedWeapon };

    struct DailyMissionConfig {
        static void Describe(engine::Type<DailyMissionConfig>& type);

        static constexpr int Tiers = 3;

        int LevelToUnlock = 7;
        std::vector<int> DiscountsPerTier{50, 30, 10};
    };

    struct DailyMissionResult {
        float Timeleft = 0;  // whole seconds
        int Tier = 0;
        int MaxTier = 0;  // seconds
        int MinTier = 0;  // seconds
        std::vector<int> Discounts;

        /// A fraction: 0.3 for 30 %.
        float Discount() const;
    };

    static void Describe(engine::Type<DailyMission>& type);

    DailyMission();
    ~DailyMission() override;

    /// With its discounts checked.
    static DailyMissionConfig Config();

    bool DailyMissionsEnabled() const;
    engine::DateTime CurrentDailyMissionDate() const { return _currentDailyMissionDate; }
    bool CanPlayDailyMission() const;
    std::string FormatedTimeLeft() const;
    void UnlockDailyMissionNow() { _currentDailyMissionDate = engine::DateTime::MinValue(); }
    /// After a win: the next one opens at the coming UTC midnight.
    void ScheduleNext();
    void DailyMissionCompleted() { ScheduleNext(); }
    int CurrentDay() const { return _currentDaily; }

    const engine::Ref<WeaponData>& CurrentDailyWeapon() const { return _currentDailyWeapon; }
    const engine::Ref<WeaponData>& OfferedWeapon() const { return _offeredWeapon; }
    void SetOfferedWeapon(engine::Ref<WeaponData> weapon);
    bool WillOfferWeapon() const { return _willOfferWeapon; }
    /// Chooses the rifle for the daily level being played or selected; none without one.
    engine::Ref<WeaponData> GenerateDailyMissionWeapon();
    void ApplyDailyWeapon();
    /// Both times in seconds: the mission's whole time and the time it took.
    DailyMissionResult GetDailyMissionResult(const WeaponData* weapon, float totalTime, float timeSpent) const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    static engine::Ref<DailyMissionData> DailyLevel();

    int _currentDaily = 0;
    engine::DateTime _currentDailyMissionDate;
    engine::Ref<WeaponData> _offeredWeapon;
    engine::Ref<WeaponData> _currentDailyWeapon;
    bool _willOfferWeapon = false;
};

}  // namespace quorrel
