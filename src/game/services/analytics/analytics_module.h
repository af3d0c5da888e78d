#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "game/core/singleton.h"
#include "game/services/monitoring/monitor.h"

namespace quorrel::Ovix::Modules {

/// The maker's analytics module. In this edition it has no service behind it: events end here, nothing leaves the
/// device, and the facts about the install are constants.
class Analytics : public AutoCreateManager<Analytics> {
public:
    static void Initialize() { Create(); }

    static void LogEvent(const std::string& /*eventId*/, const engine::Json& /*parameters*/, bool /*oneTime*/) {}
    static void SetHeaderModifier(const std::string& /*key*/, const engine::Json& /*value*/) {}
    static void LogMonitorEvent(const std::string& eventId, const engine::NameValues& parameters);

    static std::string AdId() { return ""; }
    static std::string ActivationDate() { return ""; }
    static std::string FirstInstallId() { return ""; }
    static std::string FirstInstallAppVersion() { return ""; }
    static bool IsFirstSession() { return false; }
    static bool IsReinstall() { return false; }
    static int SessionCount() { return 0; }
    static engine::DateTime LastSession();
    static void SetLastSession(engine::DateTime) {}

    /// Named actions for a developer menu.
    static std::vector<std::pair<std::string, std::function<void()>>> DebugActions();

private:
    void OnStart() override;
    void OnPause(bool paused) override;

    Monitor _monitor{"Analytics"};
    std::string _playerId;
};

}  // namespace quorrel::Ovix::Modules
