#pragma once

#include <atomic>
#include <string>

#include "game/pvp/match/base_socket_handler.h"
#include "game/pvp/match/match_end_result.h"

namespace quorrel::Game::Multiplayer {

/// Reports the outcome of a simulated arena match to the matchmaking service and hears the ranking result back, on an
/// object of its own ("MatchSocketHandler") kept across scenes by the simulated match driver. It connects when the
/// match starts, so that its heartbeat watches the link, and waits 7 s for the answer to its report.
///
/// A frame of any other type, or one that is no JSON object, is ignored; a result that comes after its deadline still
/// counts. Both events are raised on the main thread.
class MatchSocketHandler : public BaseSocketHandler {
public:
    static void Describe(engine::Type<MatchSocketHandler>& type);
    MatchSocketHandler();
    static constexpr float DEFAULT_TIMEOUT = 7;  // seconds

    engine::Event<MatchEndResult&> onMatchEnd;
    engine::Event<> onSendResultTimeout;

    /// Queues the report; it leaves once the connection is open. `position` is 1-based, -1 when unknown.
    void SendArenaResult(const std::string& matchId, int position, int playersCount);
    std::string MatchPrefix() const { return _onlineEnabled ? "arena_matchmaking" : "match"; }
    /// As the hub chooses it; for a test without the hub.
    void SetOnlineEnabled(bool enabled) { _onlineEnabled = enabled; }

    void ResetState() override;

protected:
    void OnCreate() override;
    void ValidateTimestamp() override;
    void OnMessageHandler(const std::string& text) override;
    void Log(const std::string& message) const override;

private:
    /// Ticks of local time, or none; cleared on the socket's thread.
    std::atomic<int64_t> _sendResultTimeout;
    bool _onlineEnabled = false;
};

}  // namespace quorrel::Game::Multiplayer
