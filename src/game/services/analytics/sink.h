#pragma once

#include <string>

#include "engine/base/json.h"

namespace quorrel::ModulesVantor::AnalyticsVantorWrapper {

/// Where the game's analytics events go.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    /// `parameters` is an object, or null for none. The sink may change it.
    virtual void LogEvent(const std::string& eventId, engine::Json& parameters, bool timed) = 0;
};

/// The game's own sink: turns empty values into "none" and hands the event to the maker's module.
class AnalyticsVantorWrapper final : public IAnalytics {
public:
    void LogEvent(const std::string& eventId, engine::Json& parameters, bool timed) override;
};

}  // namespace quorrel::ModulesVantor::AnalyticsVantorWrapper
