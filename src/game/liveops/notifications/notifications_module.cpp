/*
 * Hands notifications to Java classes on Android in two independent ways. The Notifications class
 * works in rounds: start, pause, resume and quit each cancel what was pending, number from 0 again
 * and add the retention messages, while pause and quit also ask the registered schedulers. Its
 * entries end in ScheduleLocalNotification, which sends a delay in seconds. Settings come from
 * NotificationsData::Config, read again at each use. The functions in GameNotificationServices
 * instead send absolute times and keep their ids in the stored settings.
 */
#include "game/liveops/notifications/notifications_module.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/utils/random_generator.h"
#include "game/persistence/settings_file.h"
#include "game/services/analytics/analytics_module.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Ovix::Modules {
namespace {

using NotificationsModule::NotificationsData;

const engine::Registered<Notifications> registered;
const engine::Registered<NotificationsData> registeredData;
const engine::AfterFirstScene initialize([] { Notifications::Initialize(); }, 90);

constexpr const char* RetentionIdPrefix = "retention";
constexpr const char* CountKey = "ScheduledNotificationsCount";
constexpr const char* IdKey = "ScheduledNotification";
constexpr int64_t MillisecondsPerDay = 86'400'000;
constexpr int64_t MillisecondsPerWeek = 7 * MillisecondsPerDay;

bool OnAndroid() {
    return engine::Device().platform == engine::Platform::Android;
}

}  // namespace

void Notifications::GameNotification::Describe(engine::Type<GameNotification>& type) {
    type.Field("message", &GameNotification::message);
    type.Field("title", &GameNotification::title);
    type.Field("analyticsId", &GameNotification::analyticsId);
    type.Field("fireUTCDate", &GameNotification::fireUTCDate);
}

void Notifications::Describe(engine::Type<Notifications>&) {}

void Notifications::RegisterLocalScheduler(std::string name, Scheduler scheduler) {
    // With no instance the scheduler is dropped, not kept for later, so registration has to come
    // after the module is made.
    const engine::Ref<Notifications> module = Instance();
    if (!module) {
        return;
    }
    std::vector<std::pair<std::string, Scheduler>>& schedulers = module->_schedulers;
    if (std::ranges::none_of(schedulers, [&](const auto& registered) { return registered.first == name; })) {
        schedulers.emplace_back(std::move(name), std::move(scheduler));
    }
}

void Notifications::RegisterCustomRetentationMessages(RetentionSource source) {
    if (const engine::Ref<Notifications> module = Instance()) {
        module->_customRetentationMessages = std::move(source);
    }
}

void Notifications::OnCreate() {
    Managed::OnCreate();
    // Tested before the rest of the setup, so a disabled module returns without looking up the
    // Java class.
    if (!NotificationsData::Config().enable) {
        engine::Destroy(&Owner());
        return;
    }
    Analytics::Initialize();
    RemoteConfig::Initialize();
    // Starts from an empty list: a scheduler counts only if it registers after this point.
    _schedulers.clear();
    if (OnAndroid()) {
        // A failed lookup is only logged. The wrapper then stays empty, and scheduling and
        // cancelling return without doing anything.
        try {
            _notificationWrapper = engine::Java::Class(JavaClassName);
        } catch (const engine::Error& error) {
            engine::Log::Warning("Local notifications cannot be shown: {}", error.what());
        }
    }
}

// The two steps belong together: ids may start over because the notifications that held them have
// just been cancelled. A round that did not begin here would add its entries to those of the round
// before.
void Notifications::Restart() {
    CancelAllLocalNotifications();
    _notificationSequentialId = 0;
}

void Notifications::OnStart() {
    Restart();
    ScheduleRetationNotifications();
}

void Notifications::OnPause(bool paused) {
    Restart();
    if (paused) {
        ScheduleNotifications();
    }
    // Runs in both directions, after the cancelling above, so the retention days are counted
    // afresh from the latest pause or resume.
    ScheduleRetationNotifications();
}

void Notifications::OnQuit() {
    Restart();
    ScheduleNotifications();
    ScheduleRetationNotifications();
    // The base class has its turn last, after this round has finished using the module.
    AutoCreateManager<Notifications>::OnQuit();
}

void Notifications::CancelAllLocalNotifications() {
    // The localEnable setting is not consulted, so what was scheduled earlier can still be cleared
    // after it is turned off.
    if (OnAndroid() && _notificationWrapper) {
        _notificationWrapper->Call("clearAllNotification");
    }
}

void Notifications::ScheduleNotifications() {
    // A scheduler may register another while it is asked; those wait for the next round.
    const std::vector<std::pair<std::string, Scheduler>> schedulers = _schedulers;
    for (const auto& [name, scheduler] : schedulers) {
        // Declared outside the try block, so that after an error it is still empty and the loop
        // below has nothing to do.
        std::vector<GameNotification> notifications;
        try {
            notifications = scheduler();
        } catch (const engine::Error& error) {
            // A source whose feature is already gone, late in quitting, keeps none of the others from their turn.
            engine::Log::Warning("The notifications of {} are left out: {}", name, error.what());
        }
        for (const GameNotification& notification : notifications) {
            if (notification.fireUTCDate > AppDateTime::UtcNow()) {
                ScheduleLocalNotification(notification);
            }
        }
    }
}

void Notifications::ScheduleRetationNotifications() {
    const NotificationsData::NotificationsConfig config = NotificationsData::Config();
    if (!config.retentionEnable) {
        return;
    }
    // A registered source replaces the configured templates altogether. When it returns none or an
    // empty list, nothing is scheduled; the configuration is not a fallback.
    const std::optional<std::vector<GameNotification>> templates =
        _customRetentationMessages ? _customRetentationMessages() : config.retentionNotifications;
    if (!templates || templates->empty()) {
        return;
    }
    // A source of its own, with a fresh seed, so that scheduling leaves the game's draws as they were.
    Framework::RandomGenerator random(0);
    for (const int day : config.retentionDays) {
        // A copy of the drawn template, so that one template can serve several days. For day 3 the
        // id becomes retention3 and the message is due 72 hours from now, whatever id and time the
        // template carried.
        GameNotification notification = (*templates)[random.Range(0, static_cast<int>(templates->size()))];
        notification.analyticsId = RetentionIdPrefix + std::to_string(day);
        notification.fireUTCDate = AppDateTime::UtcNow() + engine::TimeSpan::FromDays(day);
        ScheduleLocalNotification(notification);
    }
}

void Notifications::ScheduleLocalNotification(const GameNotification& notification) {
    // This test stands before the counter is raised, so a notification that is not handed over
    // uses up no id.
    if (!NotificationsData::Config().localEnable || !OnAndroid() || !_notificationWrapper) {
        return;
    }
    const double seconds = (notification.fireUTCDate - AppDateTime::UtcNow()).TotalSeconds();
    // Cut toward zero, so 90.7 seconds become 90. A retention day of 0 can leave a tiny negative
    // difference, since the clock is read again here; that becomes 0 too.
    const auto delay = static_cast<int64_t>(std::trunc(seconds));
    // A missing title still takes its place among the arguments, as an empty JavaValue.
    const engine::JavaValue title = notification.title ? engine::JavaValue(*notification.title) : engine::JavaValue();
    // Scheduler entries and retention messages share the counter, so ids do not repeat within a
    // round.
    _notificationWrapper->Call("pushNotification", {notification.analyticsId, _notificationSequentialId++, delay, title,
                                                    notification.message});
}

namespace NotificationsModule {

void NotificationsData::NotificationsConfig::Describe(engine::Type<NotificationsConfig>& type) {
    type.Field("enable", &NotificationsConfig::enable);
    type.Field("pushEnable", &NotificationsConfig::pushEnable);
    type.Field("localEnable", &NotificationsConfig::localEnable);
    type.Field("retentionEnable", &NotificationsConfig::retentionEnable);
    type.Field("retentionNotifications", &NotificationsConfig::retentionNotifications);
    type.Field("retentionDays", &NotificationsConfig::retentionDays);
}

void NotificationsData::Describe(engine::Type<NotificationsData>& type) {
    type.Field("Config", &NotificationsData::_config);
    type.Field("ProjectId", &NotificationsData::ProjectId);
    type.Field("GoogleCloudManagerAppId", &NotificationsData::GoogleCloudManagerAppId);
    type.Field("PushAuthUser", &NotificationsData::PushAuthUser);
    type.Field("PushAuthPass", &NotificationsData::PushAuthPass);
}

NotificationsData::NotificationsConfig NotificationsData::Data() {
    // The asset stays loaded once it has been, so this reads it once.
    const engine::Ref<NotificationsData> data = engine::Assets::TryLoad<NotificationsData>(ResourceName);
    return data ? data->_config : NotificationsConfig{};
}

NotificationsData::NotificationsConfig NotificationsData::Config() {
    // This is a copy, so dropping days from it leaves the shared record alone. Days of -1, 0 and 3
    // come back as 0 and 3.
    NotificationsConfig config =
        *RemoteConfig::Get<NotificationsConfig>("OvixNotifications", std::make_shared<NotificationsConfig>(Data()));
    // A remote section with no days at all, or negative ones, would schedule nothing or the past.
    std::erase_if(config.retentionDays, [](int day) { return day < 0; });
    return config;
}

// Gives the asset's own values, without the remote overrides that Config applies.
engine::Json NotificationsData::configObject() const {
    return engine::ToJson(_config);
}

}  // namespace NotificationsModule

namespace GameNotificationServices {
namespace {

engine::StoredSettings& Store() {
    return engine::Settings();
}

// Replaces the stored list as a whole. The old count is read first because it tells which numbered
// keys exist, and those are deleted because the new list may be shorter: going from three ids to
// two would otherwise leave the key ScheduledNotification2 behind.
void Record(const std::vector<int32_t>& ids) {
    const int old = Store().GetInt(CountKey);
    for (int i = 0; i < old; ++i) {
        Store().DeleteKey(IdKey + std::to_string(i));
    }
    Store().SetInt(CountKey, static_cast<int>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        Store().SetInt(IdKey + std::to_string(i), ids[i]);
    }
    // An empty list leaves no keys behind, not even the count.
    if (ids.empty()) {
        Store().DeleteKey(CountKey);
    }
    SaveStoredSettings();
}

// Gives none off Android, on which the functions that schedule, cancel and clear return before
// touching the stored ids.
std::optional<engine::JavaObject> Library() {
    if (!OnAndroid()) {
        return std::nullopt;
    }
    // In this namespace JavaClassName is the constant declared beside these functions, not the one
    // in the Notifications class, so the calls below reach a different Java class.
    return engine::Java::Class(JavaClassName);
}

// A day gives 86,400,000 and a week 604,800,000; None falls to the default and gives 0.
int64_t RepeatMilliseconds(NotificationsCalendarUnit unit) {
    switch (unit) {
        case NotificationsCalendarUnit::Day:
            return MillisecondsPerDay;
        case NotificationsCalendarUnit::Week:
            return MillisecondsPerWeek;
        default:
            return 0;
    }
}

}  // namespace

std::vector<int32_t> ScheduledIds() {
    std::vector<int32_t> ids;
    // A negative stored count is read as an empty list.
    const int count = std::max(Store().GetInt(CountKey), 0);
    for (int i = 0; i < count; ++i) {
        ids.push_back(Store().GetInt(IdKey + std::to_string(i)));
    }
    return ids;
}

void ScheduleLocalNotification(const GameNotification& notification) {
    const std::optional<engine::JavaObject> library = Library();
    if (!library) {
        return;
    }
    // Milliseconds since 1970 in the fire date's own kind, as the library takes them.
    const int64_t fireTime =
        (notification.fireUTCDate.Ticks() - engine::DateTime::UnixEpoch().Ticks()) / engine::TicksPerMillisecond;
    // The time sent is absolute, unlike the module's delay: a fire date 90 seconds after the start
    // of 1970 goes out as 90,000.
    library->Call("scheduleLocalNotification",
                  {notification.alertBody, fireTime, RepeatMilliseconds(notification.repeatInterval), notification.id,
                   notification.group});
    // The id is recorded after the library call. Nothing checks for duplicates, so scheduling one
    // id twice lists it twice.
    std::vector<int32_t> ids = ScheduledIds();
    ids.push_back(notification.id);
    Record(ids);
}

void CancelLocalNotification(int32_t id) {
    const std::optional<engine::JavaObject> library = Library();
    if (!library) {
        return;
    }
    library->Call("cancelScheduledNotification", {id});
    std::vector<int32_t> ids = ScheduledIds();
    // Removes every occurrence, so an id listed twice is gone after one cancel. An id that is not
    // listed leaves the list as it was.
    std::erase(ids, id);
    Record(ids);
}

void CancelAllLocalNotifications() {
    const std::optional<engine::JavaObject> library = Library();
    if (!library) {
        return;
    }
    for (const int32_t id : ScheduledIds()) {
        library->Call("cancelScheduledNotification", {id});
    }
    // The list is emptied only after the loop, which needs the ids to cancel them one by one.
    Record({});
}

void ClearLocalNotifications() {
    // Leaves the recorded ids as they are, so ScheduledIds still returns them afterwards.
    if (const std::optional<engine::JavaObject> library = Library()) {
        library->Call("clearAllNotifications");
    }
}

}  // namespace GameNotificationServices

}  // namespace quorrel::Ovix::Modules
