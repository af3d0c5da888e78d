#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/campaign/level_data.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class RegionData;

/// The headshot bar: headshots in first-time wins fill it, and a full bar starts a reward boost of fixed length. After
/// that start the bar takes nothing until the next local midnight, so one boost at most starts a local day.
///
/// It lives on the application root; `RewardBoostInteractor` saves its state. Off in this edition: nothing counts while
/// the edition's switch is off or the trusted clock is not validated.
class HeadshotRewardBoost final : public engine::Component {
public:
    enum class SaveTag { StartedAt, CurrentHeadshots, ShowedTutorialPopup };

    static void Describe(engine::Type<HeadshotRewardBoost>& type);

    bool IsEnabled() const;
    int CurrentHeadshots() const { return _currentHeadshots; }
    /// Clamped to the goal; a full bar starts the boost and empties.
    void SetCurrentHeadshots(int headshots);
    int LastHeadshots() const { return _lastHeadshots; }
    bool ShowedTutorialPopup() const { return _showedTutorialPopup; }
    void SetShowedTutorialPopup(bool showed) { _showedTutorialPopup = showed; }
    engine::DateTime StartedAt() const { return _startedAt; }
    engine::TimeSpan Duration() const { return engine::TimeSpan::FromMinutes(_durationMinutes); }
    bool IsFull() const { return _currentHeadshots >= _headshotsGoal; }
    /// The first local midnight after the latest boost started, in UTC.
    engine::DateTime NextAvailableHeadshotBar() const;
    bool IsHeadshotBarAvailable() const;
    std::string TimeLeftForNextHeadshotBar() const;
    std::string NextBarNotificationMessage() const;
    std::string NextBarNotificationAnalyticsId() const { return "HeadshotBonusNotification"; }

    SaveObject Save() const;
    void Load(const SaveValue& value);

private:
    void OnStart() override;
    void OnRegionLevelCompleted(RegionData& region, LevelData::Type kind, LevelData& level);
    void CheckFull();

    int _headshotsGoal = 10;
    int _durationMinutes = 30;

    engine::DateTime _startedAt;
    int _currentHeadshots = 0;
    int _lastHeadshots = 0;
    bool _showedTutorialPopup = false;
};

/// A window of raised rewards that opens every day at a fixed local hour. It has no state: all follows from the clock.
class DailyRewardBoostInterval final : public engine::Component {
public:
    static void Describe(engine::Type<DailyRewardBoostInterval>& type);

    bool IsEnabled() const;
    engine::TimeSpan Duration() const { return engine::TimeSpan::FromMinutes(_durationMinutes); }
    /// Today's opening in UTC, today being the trusted clock's UTC date; the minimum date while off.
    engine::DateTime TodayStartTime() const;
    /// Today's opening, or tomorrow's once today's has begun.
    engine::DateTime NextBonusTime() const;
    bool ShouldShowEventDescription() const;
    std::string BonusNotificationMessage() const;
    std::string BonusNotificationAnalyticsId() const { return "DailyBoostNotification"; }

private:
    int _starting24Hour = 18;
    int _durationMinutes = 60;
};

/// Whether a reward boost of either kind runs, until when, and by how much it raises rewards. A headshot boost that
/// ends inside the day's window runs on for the window's whole length. It saves the headshot bar.
class RewardBoostInteractor final : public engine::Component, public ISaveable {
public:
    enum class SaveTag { Headshot };

    static void Describe(engine::Type<RewardBoostInteractor>& type);

    /// The minimum date while no boost runs or the trusted clock is not validated.
    engine::DateTime EndTime() const;
    bool IsActive() const;
    /// 0 while no boost runs.
    float CurrentBonusMultiplier() const { return IsActive() ? _bonusMultiplier : 0; }
    /// Empty while no boost runs.
    std::string TimeLeft() const;

    HeadshotRewardBoost& Headshot() const;
    DailyRewardBoostInterval& Daily() const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    float _bonusMultiplier = 1.5f;
};

}  // namespace quorrel
