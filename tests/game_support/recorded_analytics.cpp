/*
 * Records analytics events as text; `Take` hands them over and leaves the list empty.
 */
#include "game_support/recorded_analytics.h"

#include <utility>

#include "game/services/analytics/analytics.h"

namespace support {

std::shared_ptr<RecordedAnalytics> RecordedAnalytics::Install() {
    auto sink = std::make_shared<RecordedAnalytics>();
    quorrel::Analytics::SetToolsAnalytics(sink);
    return sink;
}

std::vector<std::string> RecordedAnalytics::Take() {
    return std::exchange(_events, {});
}

void RecordedAnalytics::LogEvent(const std::string& eventId, engine::Json& parameters, bool timed) {
    // The wrapper gets the parameters by reference and comes first, so that the text recorded
    // below includes whatever it changes in them.
    quorrel::ModulesVantor::AnalyticsVantorWrapper::AnalyticsVantorWrapper().LogEvent(eventId, parameters, timed);
    _events.push_back(eventId + (parameters.IsNull() ? "" : " " + parameters.Dump()) + (timed ? " timed" : ""));
}

}  // namespace support
