/*
 * Replaces parameter values that have no text with "none", then passes the event and its timed
 * flag on to Ovix::Modules::Analytics.
 */
#include "game/services/analytics/sink.h"

#include "game/core/utils/dictionaries.h"
#include "game/services/analytics/analytics_module.h"

namespace quorrel::ModulesVantor::AnalyticsVantorWrapper {

void AnalyticsVantorWrapper::LogEvent(const std::string& eventId, engine::Json& parameters, bool timed) {
    // Null parameters skip the loop and are passed on as they are.
    if (parameters.IsObject()) {
        // The reference changes the caller's own object, at its top level only.
        for (auto& [key, value] : parameters.AsObject()) {
            if (VantorUtils::PlainText(value).empty()) {
                value = "none";
            }
        }
    }
    Ovix::Modules::Analytics::LogEvent(eventId, parameters, timed);
}

}  // namespace quorrel::ModulesVantor::AnalyticsVantorWrapper
