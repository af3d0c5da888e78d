#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "game/pvp/match/base_socket_handler.h"
#include "game/pvp/match/match_end_result.h"

namespace quorrel::Game::Multiplayer {

/// The game-server side of an online arena match: queues the client's "match." messages and turns the server's frames
/// into main-thread events for the match driver. It lives on a scene object ("InGameSocketHandler") kept across scene
/// changes and destroyed with the driver.
///
/// A frame that is no JSON object or has no "type" is logged and dropped. A game message whose body is JSON text is
/// read like one whose body is the object; a body that reads as no object is logged and dropped after the message
/// event. Checking the match id and the members is the driver's. Events are raised on the main thread, in the
/// order the frames came.
class InGameSocketHandler : public BaseSocketHandler {
public:
    static void Describe(engine::Type<InGameSocketHandler>& type);
    InGameSocketHandler();

    static constexpr float MATCH_RESULT_TIMEOUT = 7;  // seconds

    struct GameMessages {
        static constexpr const char* CHARACTER_UPDATE = "match.characterUpdate";
        static constexpr const char* SHOT_MSG = "match.shotMsg";
        static constexpr const char* RESPAWN_MSG = "match.respawnMsg";
        static constexpr const char* RESYNC_STATE = "match.resyncState";
        static constexpr const char* RECONNECTED = "match.reconnected";
    };

    /// Every server message but "Error" and "match.arenaMatchResult": its type and the whole message.
    engine::Event<const std::string&, const engine::Json&> onMessageReceived;
    /// The body of a "match.gameMessage": its subtype, empty when it has none, and the body.
    engine::Event<const std::string&, const engine::Json&> onMatchMessageReceived;
    engine::Event<MatchEndResult&> onMatchEnd;
    /// The result did not come within `MATCH_RESULT_TIMEOUT` of the end report.
    engine::Event<> onSendResultTimeout;

    void SendReady();
    void SendOnLevelLoaded();
    /// Queues the end report and starts the result's deadline.
    void ReportMatchFinished(const std::string& matchId);
    /// `gameParams` must hold neither "subtype" nor "public_id"; both are added here.
    void SendGameMessage(const std::string& subtype, engine::Json::Object gameParams);

    const std::string& MatchId() const { return _matchId; }
    void ResetState() override;

protected:
    void ValidateTimestamp() override;
    void OnMessageHandler(const std::string& text) override;
    void Log(const std::string& message) const override;

private:
    void SendMatchRoute(const std::string& route);

    /// Ticks of local time, or none; cleared on the socket's thread.
    std::atomic<int64_t> _sendResultTimeout;
};

/// The game socket of an online match; the same protocol as its base.
class ArenaGameSocketHandler : public InGameSocketHandler {
public:
    static void Describe(engine::Type<ArenaGameSocketHandler>& type);
};

/// The game socket of a simulated match: it opens no connection and only says it connected or disconnected, so that
/// the simulated driver can follow the steps of an online one. What is queued on it stays queued.
class ArenaAnalyzedGameSocketHandler : public InGameSocketHandler {
public:
    static void Describe(engine::Type<ArenaAnalyzedGameSocketHandler>& type);

    void Connect(const engine::Json& args) override;
    void Disconnect(bool timeout) override;
};

}  // namespace quorrel::Game::Multiplayer
