#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/platform/java_object.h"
#include "game/core/singleton.h"
#include "game/services/config/module_data.h"

namespace quorrel::Ovix::Modules {

/// The maker's module through which local notifications reach the phone. On going to the background and on quitting it
/// clears what it scheduled before and schedules afresh what the game's registered schedulers want, with the daily
/// retention messages; in the foreground only the retention messages stay. Each notification goes to the Java side
/// with an id that counts from 0 in each round, and its delay in whole seconds.
///
/// It is made after the first scene has loaded and outlives scenes; turned off by its configuration, it removes itself.
/// Off an Android device, or without the Java class, nothing is handed over. A notification due at or before the
/// trusted clock's now is dropped. Main thread only.
class Notifications : public AutoCreateManager<Notifications> {
public:
    struct GameNotification {
        static void Describe(engine::Type<GameNotification>& type);

        /// It is sound as it is.
        GameNotification Validate() const { return *this; }

        std::string message;
        std::optional<std::string> title;
        std::string analyticsId;
        engine::DateTime fireUTCDate;
    };

    using Scheduler = std::function<std::vector<GameNotification>()>;
    using RetentionSource = std::function<std::optional<std::vector<GameNotification>>()>;

    static constexpr const char* JavaClassName = "com.vantor.sdk.notification.VantorLocalPushNotification";

    static void Describe(engine::Type<Notifications>& type);

    static void Initialize() { Create(); }

    /// Schedulers are told apart by a name, so that registering again changes nothing.
    static void RegisterLocalScheduler(std::string name, Scheduler scheduler);
    /// Replaces the one before.
    static void RegisterCustomRetentationMessages(RetentionSource source);
    /// Nothing to ask on this platform.
    static void AskForPermission() {}
    static void SendRemoteNotificationToUser() {}

    void CancelAllLocalNotifications();
    void ScheduleNotifications();
    void ScheduleRetationNotifications();
    void ScheduleLocalNotification(const GameNotification& notification);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    /// Clears what was scheduled and numbers from 0 again.
    void Restart();

    std::vector<std::pair<std::string, Scheduler>> _schedulers;
    RetentionSource _customRetentationMessages;
    int32_t _notificationSequentialId = 0;
    std::optional<engine::JavaObject> _notificationWrapper;
};

namespace NotificationsModule {

/// The module's settings, which the remote section "OvixNotifications" overrides.
class NotificationsData final : public ModuleData {
public:
    static constexpr const char* ResourceName = "NotificationsData";

    struct NotificationsConfig {
        static void Describe(engine::Type<NotificationsConfig>& type);

        bool enable = true;
        bool pushEnable = true;
        bool localEnable = true;
        bool retentionEnable = true;
        std::vector<Notifications::GameNotification> retentionNotifications;
        std::vector<int> retentionDays{1, 2, 3, 4, 5, 6, 7, 8};
    };

    static void Describe(engine::Type<NotificationsData>& type);

    /// Loaded once; without the asset, a new record's defaults.
    static NotificationsConfig Data();
    /// The remote section, with the asset's values for what it leaves out.
    static NotificationsConfig Config();

    engine::Json configObject() const override;

    NotificationsConfig _config;
    std::string ProjectId;
    std::string GoogleCloudManagerAppId;
    std::string PushAuthUser;
    std::string PushAuthPass;
};

/// The other phone platform's bridge, which this edition has no use for.
struct NotificationsiOSWrapper {};

}  // namespace NotificationsModule

/// A second, simpler notification service of the maker's library, which the scheduling above does not use. It keeps the
/// ids it scheduled in the stored settings, so that they can be cancelled after a restart.
namespace GameNotificationServices {

enum class NotificationsCalendarUnit { None = 0, Day = 16, Week = 256 };

struct GameNotification {
    GameNotification(int32_t id, int32_t group) : id(id), group(group) {}

    int32_t id;
    int32_t group;
    engine::DateTime fireUTCDate;
    std::string alertBody;
    std::string soundName;
    NotificationsCalendarUnit repeatInterval = NotificationsCalendarUnit::None;
    int32_t badgeCount = 0;
};

constexpr const char* JavaClassName = "com.quibbix.framework.LocalNotification";

void ScheduleLocalNotification(const GameNotification& notification);
void CancelLocalNotification(int32_t id);
void CancelAllLocalNotifications();
void ClearLocalNotifications();
inline void RegisterForNotifications() {}
/// The ids scheduled and not cancelled, in the order they were scheduled.
std::vector<int32_t> ScheduledIds();

}  // namespace GameNotificationServices

}  // namespace quorrel::Ovix::Modules
