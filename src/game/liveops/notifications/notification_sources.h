#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"

namespace quorrel {

/// One local notification that a feature wants scheduled: when, with what words, and under what name it is counted.
struct SimpleNotification {
    std::string Title;
    std::string Message;
    engine::DateTime FireTime;  // UTC
    std::string AnalyticsId;
};

/// A feature that contributes local notifications. It is asked afresh each time the game leaves the foreground, and
/// answers with what it wants scheduled from then on.
class INotificationScheduler {
public:
    virtual ~INotificationScheduler() = default;

    virtual std::vector<SimpleNotification> Notifications() const = 0;
};

/// Opens the system's notification settings of the game, and tells whether the player has refused notifications.
class ISettingsPresenter {
public:
    virtual ~ISettingsPresenter() = default;

    virtual void Present() = 0;
    virtual bool HasRejectedNotifications() const = 0;
};

/// The presenter of this platform, where the game neither opens the settings nor learns of a refusal; it says so in
/// the log.
class NullSettingsPresenter final : public ISettingsPresenter {
public:
    void Present() override;
    bool HasRejectedNotifications() const override { return false; }
};

/// The presenter of the other phone platform, which this edition never makes; its entry points do nothing here.
class IosSettingsPresenter final : public ISettingsPresenter {
public:
    void Present() override { openSettings(); }
    bool HasRejectedNotifications() const override { return false; }

    static void openSettings() {}
    /// The system's address of the game's settings page.
    static std::string getSettingsURL() { return "app-settings:"; }
};

}  // namespace quorrel
