/*
 * Merges an event's parameters into its monitor's defaults and hands the result to one sink that
 * all monitors share. A mutex guards that sink, both while it is replaced and while it runs.
 */
#include "game/services/monitoring/monitor.h"

#include <algorithm>
#include <mutex>

#include "game/qa/automation.h"

namespace quorrel::Ovix::Modules {
namespace {

std::mutex sinkMutex;
Monitor::Sink installedSink;

}  // namespace

Monitor::Monitor(std::string id, engine::NameValues defaultParameters)
    : _id(std::move(id)), _defaultParameters(std::move(defaultParameters)) {}

void Monitor::LogEvent(const std::string& eventId, const std::optional<engine::NameValues>& parameters) const {
    // An empty list is not the same as none: it passes, and the defaults are logged alone.
    if (!parameters) {
        return;
    }
    engine::NameValues all = _defaultParameters;
    for (const auto& [name, value] : *parameters) {
        const auto known = std::ranges::find(all, name, &engine::NameValues::value_type::first);
        // Defaults a=1 with parameters a=2 and b=3 give a=2, b=3; of a name given twice, the last
        // value stays.
        if (known == all.end()) {
            all.emplace_back(name, value);
        } else {
            known->second = value;
        }
    }
    // Held during the call too, so events reach the sink one at a time. A sink must not itself log
    // or call SetSink, as the mutex is not recursive.
    const std::scoped_lock lock(sinkMutex);
    if (installedSink) {
        installedSink(BuildFormattedEventId(eventId), all);
    }
}

std::string Monitor::BuildFormattedEventId(const std::string& eventId) const {
    return _id + "." + eventId;
}

void Monitor::SetSink(Sink sink) {
    const std::scoped_lock lock(sinkMutex);
    installedSink = std::move(sink);
}

void Monitor::InitDebug() {
    // Static, because the buttons' actions use it after this method has returned.
    static const Monitor debugLogger("DebugMonitor", {{"parameterStringValue", "defaultParameterKey"}});
    const auto logging = [](engine::NameValues parameters) {
        return [parameters = std::move(parameters)] { debugLogger.LogEvent("debugEvent", parameters); };
    };
    DebugMenu::RegisterDebugButton(
        "Monitoring",
        {{"Log Event", logging({{"parameterBoolValue", "True"}, {"parameterIntValue", "42"}})},
         {"Log Event Overriding Key", logging({{"parameterValue", "parameterKey"}})}},
        2);
}

}  // namespace quorrel::Ovix::Modules
