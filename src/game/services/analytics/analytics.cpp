/*
 * Passes game events to one sink held for the run, and user attributes to the Facade. The other
 * event functions here all end in the text form of Send, which drops the event when no sink is
 * installed. The stored settings keep the counters and the marks of one-time events, so both carry
 * over to later runs.
 */
#include "game/services/analytics/analytics.h"

#include "engine/base/enums.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/per_run.h"
#include "game/core/utils/dictionaries.h"
#include "game/core/utils/stored_values.h"
#include "game/services/analytics/analytics_module.h"
#include "game/services/analytics/facade.h"
#include "game/services/analytics/sink.h"
#include "game/services/device/build_info.h"
#include "game/services/rest/json_helper.h"
#include "game/services/time/app_date_time.h"

namespace quorrel::Analytics {
namespace {

using engine::Json;

constexpr int NoGroup = -1;
constexpr double HardCoreDays = 60;

struct InstalledSink {
    std::shared_ptr<IAnalytics> sink;
};

}  // namespace

void CreateSingleton() {
    Facade::Instance()->BindToProfile();
}

const std::shared_ptr<IAnalytics>& ToolsAnalytics() {
    return PerRun<InstalledSink>().sink;
}

void SetToolsAnalytics(std::shared_ptr<IAnalytics> sink) {
    PerRun<InstalledSink>().sink = std::move(sink);
}

void Send(const std::string& eventId, Json parameters, bool timed) {
    // The local copy shares ownership, so the sink lives until the call ends even if
    // SetToolsAnalytics replaces it meanwhile.
    if (const std::shared_ptr<IAnalytics> sink = ToolsAnalytics()) {
        engine::Log::Guard([&] { sink->LogEvent(eventId, parameters, timed); });
    }
}

void Send(EventType event, Json parameters) {
    Send(engine::EnumName(event), std::move(parameters));
}

void LogOneTimeEvent(const std::string& eventName, const Json& uniqueParams, const Json& otherParams) {
    // Only `uniqueParams` decide whether the event counts as sent. A call that differs just in
    // `otherParams` is taken as a repeat.
    const std::string key = EventIdForOneTimeEvent(eventName, uniqueParams);
    if (!VantorUtils::StoredSettingsGetBool(key, false)) {
        Send("OneTime_" + eventName, VantorUtils::Merge(CreateBaseDictionary(), {uniqueParams, otherParams}));
        VantorUtils::StoredSettingsSetBool(key, true);
    }
}

std::string EventIdForOneTimeEvent(const std::string& eventName, const Json& uniqueParams) {
    std::string key = eventName;
    for (const auto& [name, value] : JsonHelper::TextMembers(uniqueParams)) {
        // Event "Win" with the members mode "arena" and level "3", in that order, gives
        // "Win_mode_arena_level_3". These keys are stored, so a change to their form would make
        // old events go out again.
        key += "_" + name + "_" + value;
    }
    return key;
}

void UpdateUserAttribute(const std::string& key, const Json& value) {
    if (const engine::Ref<Facade> facade = Facade::Instance()) {
        facade->SetUserAttribute(key, value);
    }
}

void SetABTestGroup(const std::string& name, int group) {
    // Group 1 of "Shop" sets the attribute "ABTest_Shop" to "1" and sends "ABTest_Shop_1". No
    // group sets the attribute to empty text and sends nothing.
    UpdateUserAttribute("ABTest_" + name, group == NoGroup ? "" : std::to_string(group));
    if (group != NoGroup) {
        Send(fmt::format("ABTest_{}_{}", name, group), nullptr, /*timed=*/true);
    }
}

bool IsHardCore() {
    const auto activation = engine::TryParseDateTime(Ovix::Modules::Analytics::ActivationDate());
    // An activation date that cannot be parsed gives false, as does one within the last 60 days.
    return activation && *activation < Ovix::AppDateTime::UtcNow().AddDays(-HardCoreDays);
}

std::string RequestAppVersion() {
    return Ovix::Core::BuildInfo::BuildNumber();
}

Json CreateBaseDictionary() {
    return Parameters();
}

int AddToCounter(std::string_view key, int amount) {
    const int value = engine::Settings().GetInt(key) + amount;
    engine::Settings().SetInt(key, value);
    return value;
}

}  // namespace quorrel::Analytics
