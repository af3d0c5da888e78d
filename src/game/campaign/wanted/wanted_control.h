#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {
class WeaponData;
}

namespace quorrel::Wanted {

class WantedCardData;
class WantedTargetData;

/// The most-wanted list's state, on the application root: the one investigation that may run, what the player has not
/// yet seen, and the cards' progress. An investigation finishes only on the trusted clock once it is validated, so a
/// clock that is not, or that jumps back, finishes nothing. A save whose ids name no target loads without them.
class WantedControl : public engine::Component, public ISaveable {
public:
    enum class SaveTag {
        InvestigationStartTime = 0,
        TargetBeingInvestigated = 1,
        InvestigationRunning = 2,
        NotifyInvestigation = 3,
        NotifyEliminated = 4,
        Cards = 5,
        TutorialDone = 6,
        FollowUpDone = 7,
        TotalInvestigationCount = 8,
    };

    /// A reminder for the moment an investigation finishes.
    struct Notification {
        std::string message;
        engine::DateTime fireTime;
        std::string analyticsId;
    };

    static constexpr std::string_view NotificationAnalyticsId = "WantedNotification";

    static void Describe(engine::Type<WantedControl>& type);

    engine::Event<> OnInvestigationFinished;

    /// Whether the mode shows at all.
    bool WantedEnabled() const;
    const std::vector<engine::Ref<WantedCardData>>& Cards() const { return _cards; }
    const engine::Ref<WantedTargetData>& TargetBeingInvestigated() const { return _targetBeingInvestigated; }
    bool IsInvestigating() const { return _investigationRunning; }
    bool TutorialDone() const { return _tutorialDone; }
    void SetTutorialDone(bool done) { _tutorialDone = done; }
    bool FollowUpDone() const { return _followUpDone; }
    void SetFollowUpDone(bool done) { _followUpDone = done; }
    const engine::Ref<WantedTargetData>& NotifyInvestigation() const { return _notifyInvestigation; }
    void SetNotifyInvestigation(engine::Ref<WantedTargetData> target) { _notifyInvestigation = std::move(target); }
    int TotalInvestigationCount() const { return _totalInvestigationCount; }

    /// Ignored while one runs.
    void Investigate(WantedTargetData& target);
    bool InvestigationFinished() const;
    /// 0 to 1.
    float InvestigationProgresss() const;
    /// Negative once overdue.
    engine::TimeSpan InvestigationTimeLeft() const;
    void FinishInvestigationNow();

    void NotifyEliminated(WantedTargetData& target);
    bool CheckNotifyEleminated(const WantedTargetData* target) const;
    void ClearNofifyElimination(const WantedTargetData* target);
    int NotificationCount() const;
    std::string NotificationMessage() const;
    std::optional<Notification> Notifications() const;

    /// The first card's target with that id, or none.
    engine::Ref<WantedTargetData> FindTargetByID(std::string_view id) const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<engine::Ref<WantedCardData>> _cards;
    engine::Ref<WeaponData> _prizeWeapon;

    bool _investigationRunning = false;
    std::optional<engine::DateTime> _investigationStartTime;
    engine::Ref<WantedTargetData> _targetBeingInvestigated;
    engine::Ref<WantedTargetData> _notifyInvestigation;
    std::vector<engine::Ref<WantedTargetData>> _notifyEliminated;
    int _totalInvestigationCount = 0;
    bool _tutorialDone = false;
    bool _followUpDone = false;
};

}  // namespace quorrel::Wanted
