#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/campaign/level_data.h"
#include "game/liveops/notifications/notification_sources.h"
#include "game/liveops/notifications/notifications_module.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class RegionData;

/// The game's side of local notifications: each time the notifications module asks, the whole list of what the game
/// wants to remind an absent player of (energy full, deliveries, comeback gifts, the daily bonus, the features'
/// schedulers, the reward boosts), with texts in the player's language; and the texts of the retention messages.
///
/// It lives on the application root and keeps no state: the list follows from the other features each time. Key
/// lists authored empty leave their notification out. A notification without analytics id is still scheduled.
class Notifications final : public engine::Component {
public:
    using GameNotification = Ovix::Modules::Notifications::GameNotification;

    static void Describe(engine::Type<Notifications>& type);

    Notifications();
    ~Notifications() override;

    std::vector<GameNotification> ScheduleNotifications() const;
    /// None without templates: then no retention message is scheduled.
    std::optional<std::vector<GameNotification>> GetRetentionMessages() const;
    bool HasRejectedNotifications() const;
    void OpenSettings();

private:
    void OnStart() override;
    engine::Routine AskForPermission();

    std::vector<std::string> _androidEnergyRechargedTitles;
    std::vector<std::string> _androidEnergyRechargedMessages;
    std::vector<std::string> _storeDeliveredTitles;
    std::vector<std::string> _storeItemDeliveredTitles;
    std::vector<std::string> _storeDeliveredMessages;
    std::vector<GameNotification> _retentionMessages;
    std::vector<std::string> _energyRechargedTitles;
    std::vector<std::string> _energyRechargedMessages;

    std::unique_ptr<ISettingsPresenter> _settingsPresenter;
};

/// Reminds a player to keep their progress in the cloud, five days after they first completed the first city's first
/// special operation. It remembers that moment in the save.
class CloudSaveReminderScheduler final : public engine::Component, public ISaveable, public INotificationScheduler {
public:
    enum class SaveTag { FirstSpecOpsCompletedTime };

    static void Describe(engine::Type<CloudSaveReminderScheduler>& type);

    engine::DateTime FirstSpecOpsCompletedTime() const { return _firstSpecOpsCompletedTime; }
    std::vector<SimpleNotification> Notifications() const override;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnStart() override;
    void Check();

    engine::DateTime _firstSpecOpsCompletedTime;
};

/// Three retention messages a day, at 10, 14 and 18 o'clock UTC, for `_daysToSchedule` days, taking the message ids in
/// turn from a day that follows the calendar. The game's list of schedulers does not hold it in this edition.
class AggressiveNotificationsScheduler final : public engine::Component, public INotificationScheduler {
public:
    static void Describe(engine::Type<AggressiveNotificationsScheduler>& type);

    static constexpr engine::DateTime Day1 = engine::DateTime::MinValue();

    std::vector<SimpleNotification> Notifications() const override;

private:
    std::vector<std::string> _aggressiveNotifications;
    int _daysToSchedule = 98;
};

}  // namespace quorrel
