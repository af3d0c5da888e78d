#include "desktop/phone/notifications.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <libnotify/notify.h>

#include "desktop/host.h"
#include "engine/base/log.h"
#include "engine/platform/java_bridge.h"

// The phone's local notifications. Each one is written to the log when it is scheduled, with its id, delay, title and
// text. It is shown when it falls due while the game is in the background, if the desktop runs a notification service;
// without one it is only recorded. Clearing takes back what is pending and what is on show.

namespace desktop {
namespace {

using engine::JavaArguments;
using engine::JavaValue;
using Clock = std::chrono::steady_clock;

constexpr const char* ApplicationName = "Quorrel";
constexpr int64_t MillisecondsPerSecond = 1000;

struct Pending {
    std::string source;  // which of the two Java classes scheduled it
    int64_t id = 0;
    Clock::time_point due;
    std::string title;
    std::string text;
};

struct Center {
    std::vector<Pending> pending;
    std::vector<NotifyNotification*> shown;
    bool triedService = false;
    bool hasService = false;

    ~Center() {
        CloseShown();
        if (hasService) {
            notify_uninit();
        }
    }

    void CloseShown() {
        for (NotifyNotification* notification : shown) {
            notify_notification_close(notification, nullptr);
            g_object_unref(notification);
        }
        shown.clear();
    }

    bool Service() {
        if (!triedService) {
            triedService = true;
            // Without a session bus the library would try to start one, and the game starts no services.
            const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
            char* name = nullptr;
            hasService = bus && *bus && notify_init(ApplicationName) &&
                         notify_get_server_info(&name, nullptr, nullptr, nullptr) == TRUE;
            g_free(name);
            if (hasService) {
                engine::Log::Info("Local notifications are shown by the desktop");
            } else {
                engine::Log::Info("The desktop shows no notifications: they are only recorded");
            }
        }
        return hasService;
    }

    void Schedule(Pending notification, int64_t delaySeconds) {
        engine::Log::Info("Local notification {} in {} s: {} | {}", notification.id, delaySeconds, notification.title,
                          notification.text);
        notification.due = Clock::now() + std::chrono::seconds(std::max<int64_t>(delaySeconds, 0));
        pending.push_back(std::move(notification));
    }

    void Clear(const std::string& source) {
        std::erase_if(pending, [&](const Pending& notification) { return notification.source == source; });
        CloseShown();
    }
};

Center& Notifications() {
    static Center center;
    return center;
}

constexpr const char* PushClass = "com.vantor.sdk.notification.VantorLocalPushNotification";
constexpr const char* LocalClass = "com.quibbix.framework.LocalNotification";

/// Takes the analytics id, the id, the delay in seconds, the title (perhaps none) and the text.
JavaValue Push(const JavaArguments& arguments) {
    Notifications().Schedule({.source = PushClass,
                              .id = arguments.at(1).AsInteger(),
                              .title = arguments.at(3).AsText(),
                              .text = arguments.at(4).AsText()},
                             arguments.at(2).AsInteger());
    return {};
}

/// Takes the text, the moment in milliseconds since 1970, the repeat interval, the id and the group.
JavaValue ScheduleLocal(const JavaArguments& arguments) {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const int64_t delay = (arguments.at(1).AsInteger() - now) / MillisecondsPerSecond;
    Notifications().Schedule(
        {.source = LocalClass, .id = arguments.at(3).AsInteger(), .title = "", .text = arguments.at(0).AsText()},
        delay);
    return {};
}

JavaValue CancelLocal(const JavaArguments& arguments) {
    const int64_t id = arguments.at(0).AsInteger();
    std::erase_if(Notifications().pending, [&](const Pending& notification) {
        return notification.source == LocalClass && notification.id == id;
    });
    return {};
}

void Install() {
    engine::Java::DefineClass(PushClass)
        .Answer("pushNotification", &Push)
        .Answer("clearAllNotification", [](const JavaArguments&) {
            Notifications().Clear(PushClass);
            return JavaValue();
        });
    engine::Java::DefineClass(LocalClass)
        .Answer("scheduleLocalNotification", &ScheduleLocal)
        .Answer("cancelScheduledNotification", &CancelLocal)
        .Answer("clearAllNotifications", [](const JavaArguments&) {
            Notifications().Clear(LocalClass);
            return JavaValue();
        });
}

const HostService service(&Install);

}  // namespace

void ShowDueNotifications() {
    Center& center = Notifications();
    const Clock::time_point now = Clock::now();
    for (auto it = center.pending.begin(); it != center.pending.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        if (center.Service()) {
            const std::string& summary = it->title.empty() ? ApplicationName : it->title;
            NotifyNotification* notification = notify_notification_new(summary.c_str(), it->text.c_str(), nullptr);
            GError* error = nullptr;
            if (notify_notification_show(notification, &error)) {
                center.shown.push_back(notification);
            } else {
                engine::Log::Warning("A notification could not be shown: {}", error ? error->message : "");
                g_object_unref(notification);
            }
            g_clear_error(&error);
        }
        it = center.pending.erase(it);
    }
}

}  // namespace desktop
