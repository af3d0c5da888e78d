#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/routine.h"
#include "game/pvp/match/driver/arena_network_controller.h"
#include "game/pvp/match/driver/game_server_readers.h"

namespace quorrel::Game::Multiplayer {

class InGameSocketHandler;

/// The driver of an online arena match, in which every participant is a real player and the game server referees:
/// it runs the handshakes (room ready, level loaded, match result), each with its time-out, hands the server's game
/// messages to the match flow, and reconnects the game socket when its heartbeat gives the connection up.
///
/// Whoever found the match makes it beside the game socket, already initialised with the server's address, and
/// calls `Init`. A message for another match, without a match id or a type, or with members that do not read is
/// logged and dropped; a handshake that times out or a server time-out ends the set-up or the match on error, as do
/// five failed reconnections.
class ArenaNetworkControllerOnline : public ArenaNetworkController {
public:
    static void Describe(engine::Type<ArenaNetworkControllerOnline>& type);

    static constexpr int MaxReconnectTries = 5;
    static constexpr float ReconnectCloseWait = 3;  // real seconds

    /// Uses this game socket; before `Init`.
    void SetGameSocket(InGameSocketHandler& socket);
    InGameSocketHandler* GameSocket() const { return _ingameSocketHandler.Pointer(); }
    void Init(const std::string& matchId, const std::string& playerId) override;
    void OnLevelSetupFinished() override;
    void SendLevelLoaded() override;
    void OnMatchResult(const MatchEndResult* result) override;
    void Disconnect() override;
    void SendEndMatch(int position, int playersCount) override;

    void InitializeSockets();
    void UnregisterSocketEvents();
    const std::map<std::string, CharacterStatus>& OpponentsStatus() const { return _opponentsStatus; }

private:
    using MessageHandler = void (ArenaNetworkControllerOnline::*)(const engine::Json& message);

    void OnDestroy() override;

    engine::Routine WaitForServerResponse(float seconds, MatchLogicalStatus minimum, std::function<void()> onTimeout);
    engine::Routine TryReconnect(std::function<void()> onSuccess) override;

    void SendMatchReady();
    void OnGameSocketError(const std::string& error);
    void OnMessageSent(bool success);
    void OnHandleMatchMesage(const std::string& type, const engine::Json& message);
    void OnHandleMatchGameMessage(const std::string& subtype, const engine::Json& body);
    void OnMatchEnd(MatchEndResult& result) { OnMatchResult(&result); }
    bool CheckValidMessage(const std::string& type, const engine::Json& message) const;

    void HandleRoomReady(const engine::Json& message);
    void HandleRoomReadyTimeout(const engine::Json& message);
    void HandleLevelLoaded(const engine::Json& message);
    void HandleLevelLoadedTimeout(const engine::Json& message);
    void HandleCharacterUpdate(const engine::Json& message);
    void HandleShotMsg(const engine::Json& message);
    void HandleRespawnMsg(const engine::Json& message);
    void HandleResyncMsg(const engine::Json& message);

    GameServerReaders::PlayerLookup Lookup() const;

    engine::Ref<InGameSocketHandler> _ingameSocketHandler;
    std::map<std::string, CharacterStatus> _opponentsStatus;
    std::map<std::string, MessageHandler> _matchMsgHandlers;
    std::map<std::string, MessageHandler> _gameMsgHandlers;
    std::function<void()> LevelSetupAction;
};

/// Makes the game socket on the game server at `gameServerUrl` ("ws://HOST:PORT/") and the online driver beside it,
/// both kept across scene changes, for the hub's player and that match; `Init` starts the match.
engine::Ref<ArenaNetworkController> CreateOnlineMatch(const std::string& gameServerUrl, const std::string& matchId);

}  // namespace quorrel::Game::Multiplayer
