#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/analytics/sink.h"

namespace support {

/// A sink that keeps the events as the game's own sink would pass them on.
class RecordedAnalytics final : public quorrel::ModulesVantor::AnalyticsVantorWrapper::IAnalytics {
public:
    /// Replaces the installed sink. A new application root installs its own again.
    static std::shared_ptr<RecordedAnalytics> Install();

    /// The events since the last call, each as its id, then its parameters as JSON if it has any, then "timed" if it
    /// is: `SaveGameReset {"Reason":"ReadError"}`.
    std::vector<std::string> Take();

    void LogEvent(const std::string& eventId, engine::Json& parameters, bool timed) override;

private:
    std::vector<std::string> _events;
};

}  // namespace support
