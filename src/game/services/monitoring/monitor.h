#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/net/url.h"

namespace quorrel::Ovix::Modules {

/// A named source of technical events, apart from the game's analytics. Events may be logged from any thread.
class Monitor {
public:
    using Sink = std::function<void(const std::string& eventId, const engine::NameValues& parameters)>;

    explicit Monitor(std::string id, engine::NameValues defaultParameters = {});

    const std::string& Id() const { return _id; }
    const engine::NameValues& DefaultParameters() const { return _defaultParameters; }

    /// Hands the sink the default parameters, overridden by `parameters`. With none, nothing is logged.
    void LogEvent(const std::string& eventId, const std::optional<engine::NameValues>& parameters = {}) const;
    std::string BuildFormattedEventId(const std::string& eventId) const;

    /// Where the events of all monitors go. The game installs no sink, so they are dropped.
    static void SetSink(Sink sink);

    /// Registers the developer menu's section "Monitoring".
    static void InitDebug();

private:
    std::string _id;
    engine::NameValues _defaultParameters;
};

}  // namespace quorrel::Ovix::Modules
