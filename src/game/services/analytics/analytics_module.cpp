/*
 * Runs the device-side analytics object, which sends nothing out: LogEvent has an empty body, and
 * the install facts are fixed or computed on the spot. Static objects register the class and its
 * Initialize, and the instance then keeps the player id current and saves the stored settings when
 * the application pauses or resumes. Monitor events take a separate route, through the instance's
 * own Monitor.
 */
#include "game/services/analytics/analytics_module.h"

#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/settings_file.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Ovix::Modules {
namespace {

const engine::Registered<Analytics> registered;
const engine::AfterFirstScene initialize(Analytics::Initialize, 40);

void SendTestEvent(bool oneTime) {
    Analytics::LogEvent("testEvent", engine::Json::Object{{"testParam", "testValue"}}, oneTime);
}

void LogUserInfo() {
    const engine::NameValues facts = {{"ActivationDate", Analytics::ActivationDate()},
                                      {"FirstInstallAppVersion", Analytics::FirstInstallAppVersion()},
                                      {"FirstInstallId", Analytics::FirstInstallId()},
                                      {"IsFirstSession", engine::ToText(Analytics::IsFirstSession())},
                                      {"IsReinstall", engine::ToText(Analytics::IsReinstall())},
                                      {"LastSession", engine::ToText(Analytics::LastSession())},
                                      {"SessionCount", engine::ToText(Analytics::SessionCount())},
                                      {"AdId", Analytics::AdId()}};
    std::string line;
    // The separator follows each fact, the last included. A session count of 0 and an empty ad id
    // come out as "SessionCount:0 | " and "AdId: | ".
    for (const auto& [name, value] : facts) {
        line += name + ":" + value + " | ";
    }
    engine::Log::Info("userInfo: {}", line);
}

}  // namespace

void Analytics::LogMonitorEvent(const std::string& eventId, const engine::NameValues& parameters) {
    // Goes through the instance because the Monitor is its member, while LogEvent is static and
    // needs no object.
    Instance()->_monitor.LogEvent(eventId, parameters);
}

engine::DateTime Analytics::LastSession() {
    return engine::Time::LocalNow();
}

std::vector<std::pair<std::string, std::function<void()>>> Analytics::DebugActions() {
    return {{"Send Event", [] { SendTestEvent(false); }},
            {"Send One Time Event", [] { SendTestEvent(true); }},
            {"Log User Info", LogUserInfo},
            {"Set header modifier", [] { engine::Log::Info("Header modified"); }},
            {"Reset Fiu", [] {}}};
}

void Analytics::OnStart() {
    const auto readPlayerId = [this] { _playerId = PlayerProfile::PlayerId(); };
    // Read once by hand, since the subscription below tells only of later changes.
    readPlayerId();
    PlayerProfile::PlayerIdChanged().Add(this, readPlayerId);
}

void Analytics::OnPause(bool paused) {
    if (paused) {
        SetLastSession(AppDateTime::UtcNow());
    }
    // Runs on resume as well as on pause. Saving at the pause matters most, because a mobile
    // system may end a suspended application without further notice.
    SaveStoredSettings();
}

}  // namespace quorrel::Ovix::Modules
