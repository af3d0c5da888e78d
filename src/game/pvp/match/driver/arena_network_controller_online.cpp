#include "game/pvp/match/driver/arena_network_controller_online.h"

#include <cmath>
#include <memory>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/game/in_game_socket_handler.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/pvp_events.h"

namespace quorrel::Game::Multiplayer {
namespace {

const engine::Registered<ArenaNetworkControllerOnline> registered;

const char* StatusName(ArenaNetworkController::MatchLogicalStatus status) {
    using Status = ArenaNetworkController::MatchLogicalStatus;
    switch (status) {
        case Status::WaitingConnection:
            return "WaitingConnection";
        case Status::WaitingReady:
            return "WaitingReady";
        case Status::WaitingLevelLoaded:
            return "WaitingLevelLoaded";
        case Status::Running:
            return "Running";
        case Status::ReceivedMatchEnd:
            return "ReceivedMatchEnd";
    }
    return "";
}

const char* StatusName(ArenaNetworkController::NetworkStatus status) {
    using Status = ArenaNetworkController::NetworkStatus;
    switch (status) {
        case Status::ConnectingToSockets:
            return "ConnectingToSockets";
        case Status::Connected:
            return "Connected";
        case Status::Reconnecting:
            return "Reconnecting";
        case Status::Disconnected:
            return "Disconnected";
    }
    return "";
}

}  // namespace

engine::Ref<ArenaNetworkController> CreateOnlineMatch(const std::string& gameServerUrl, const std::string& matchId) {
    const engine::Ref<MultiplayerManager> manager = App::PvpManager();
    if (!manager) {
        return nullptr;
    }
    const engine::Ref<engine::SceneObject> socketObject = engine::SceneObject::Create("InGameSocketHandler");
    engine::Scenes::Keep(*socketObject);
    const engine::Ref<ArenaGameSocketHandler> socket = socketObject->Add<ArenaGameSocketHandler>();
    socket->InitializeSender(gameServerUrl, manager->Player().Id(), manager->Player().PublicId(), matchId);
    const engine::Ref<engine::SceneObject> driverObject = engine::SceneObject::Create("ArenaNetworkController");
    engine::Scenes::Keep(*driverObject);
    const engine::Ref<ArenaNetworkControllerOnline> driver = driverObject->Add<ArenaNetworkControllerOnline>();
    driver->SetGameSocket(*socket);
    return driver;
}

void ArenaNetworkControllerOnline::Describe(engine::Type<ArenaNetworkControllerOnline>& type) {
    type.Base<ArenaNetworkController>();
}

void ArenaNetworkControllerOnline::SetGameSocket(InGameSocketHandler& socket) {
    _ingameSocketHandler = &socket;
}

void ArenaNetworkControllerOnline::OnDestroy() {
    UnregisterSocketEvents();
    if (_ingameSocketHandler) {
        engine::Destroy(&_ingameSocketHandler->Owner());
    }
    ArenaNetworkController::OnDestroy();
}

void ArenaNetworkControllerOnline::Init(const std::string& matchId, const std::string& playerId) {
    ArenaNetworkController::Init(matchId, playerId);
    _matchStatus = MatchLogicalStatus::WaitingConnection;
    _matchMsgHandlers = {{"match.roomConnected", &ArenaNetworkControllerOnline::HandleRoomReady},
                         {"match.readyTimeout", &ArenaNetworkControllerOnline::HandleRoomReadyTimeout},
                         {"match.levelLoaded", &ArenaNetworkControllerOnline::HandleLevelLoaded},
                         {"match.levelLoadedTimeout", &ArenaNetworkControllerOnline::HandleLevelLoadedTimeout}};
    _gameMsgHandlers = {
        {InGameSocketHandler::GameMessages::CHARACTER_UPDATE, &ArenaNetworkControllerOnline::HandleCharacterUpdate},
        {InGameSocketHandler::GameMessages::SHOT_MSG, &ArenaNetworkControllerOnline::HandleShotMsg},
        {InGameSocketHandler::GameMessages::RESPAWN_MSG, &ArenaNetworkControllerOnline::HandleRespawnMsg},
        {InGameSocketHandler::GameMessages::RESYNC_STATE, &ArenaNetworkControllerOnline::HandleResyncMsg}};
    if (!_ingameSocketHandler) {
        engine::Log::Error("[ArenaNetworkController]No game socket to play the match on");
        RaiseMatchReadyReceived(false);
        return;
    }
    _playerPublicId = _ingameSocketHandler->PlayerPublicId();
    InitializeSockets();
    _ingameSocketHandler->Connect({});
    Start(WaitForServerResponse(SOCKET_CONNECT_TIMEOUT, MatchLogicalStatus::WaitingReady, [this] {
        OnConnectionError();
        RaiseMatchReadyReceived(false);
    }));
}

void ArenaNetworkControllerOnline::InitializeSockets() {
    UnregisterSocketEvents();
    if (!_ingameSocketHandler) {
        return;
    }
    InGameSocketHandler& socket = *_ingameSocketHandler;
    socket.onSocketConnected.Add(this, &ArenaNetworkControllerOnline::SendMatchReady);
    socket.onSocketError.Add(this, &ArenaNetworkControllerOnline::OnGameSocketError);
    socket.onMatchMessageReceived.Add(this, &ArenaNetworkControllerOnline::OnHandleMatchGameMessage);
    socket.onMessageReceived.Add(this, &ArenaNetworkControllerOnline::OnHandleMatchMesage);
    socket.onSocketTimeout.Add(this, &ArenaNetworkController::OnTimeout);
    socket.messageSendCallback.Add(this, &ArenaNetworkControllerOnline::OnMessageSent);
    socket.onMatchEnd.Add(this, &ArenaNetworkControllerOnline::OnMatchEnd);
}

void ArenaNetworkControllerOnline::UnregisterSocketEvents() {
    if (!_ingameSocketHandler) {
        return;
    }
    InGameSocketHandler& socket = *_ingameSocketHandler;
    socket.onSocketConnected.Remove(this, &ArenaNetworkControllerOnline::SendMatchReady);
    socket.onSocketError.Remove(this, &ArenaNetworkControllerOnline::OnGameSocketError);
    socket.onMatchMessageReceived.Remove(this, &ArenaNetworkControllerOnline::OnHandleMatchGameMessage);
    socket.onMessageReceived.Remove(this, &ArenaNetworkControllerOnline::OnHandleMatchMesage);
    socket.onSocketTimeout.Remove(this, &ArenaNetworkController::OnTimeout);
    socket.messageSendCallback.Remove(this, &ArenaNetworkControllerOnline::OnMessageSent);
    socket.onMatchEnd.Remove(this, &ArenaNetworkControllerOnline::OnMatchEnd);
}

engine::Routine ArenaNetworkControllerOnline::WaitForServerResponse(float seconds, MatchLogicalStatus minimum,
                                                                    std::function<void()> onTimeout) {
    co_await engine::Seconds(seconds);
    if (_matchStatus < minimum && onTimeout) {
        Log(fmt::format("Timeout on waiting for server response: Current status: {0} Minimum Expected Status: {1}",
                        StatusName(_currentStatus), StatusName(minimum)));
        onTimeout();
    }
}

void ArenaNetworkControllerOnline::SendMatchReady() {
    Log("Sending Room Ready");
    _currentStatus = NetworkStatus::Connected;
    _matchStatus = MatchLogicalStatus::WaitingReady;
    _ingameSocketHandler->SendReady();
    _ingameSocketHandler->onSocketConnected.Remove(this, &ArenaNetworkControllerOnline::SendMatchReady);
    Start(WaitForServerResponse(WAIT_READY_TIMEOUT, MatchLogicalStatus::WaitingLevelLoaded, [this] {
        Log("Room ready timeout!");
        OnConnectionError();
        RaiseMatchReadyReceived(false);
    }));
}

void ArenaNetworkControllerOnline::OnGameSocketError(const std::string& error) {
    engine::Log::Error("Error happened on socket: {}", error);
    if (_arenaInGameController && _arenaInGameController->IsMatchRunning()) {
        OnConnectionError();
    }
}

void ArenaNetworkControllerOnline::OnMessageSent(bool success) {
    Analytics::PvpAnalytics::ArenaMessageSent(success);
}

bool ArenaNetworkControllerOnline::CheckValidMessage(const std::string& type, const engine::Json& message) const {
    if (type.empty()) {
        engine::Log::Error("Type or subtype empty: {}", message.Dump());
        return false;
    }
    std::string matchId;
    if (const engine::Json* top = message.IsObject() ? message.Find("matchId") : nullptr;
        top != nullptr && top->IsString() && !top->AsString().empty()) {
        matchId = top->AsString();
    } else if (const engine::Json* args = message.IsObject() ? message.Find("args") : nullptr;
               args != nullptr && args->IsObject()) {
        if (const engine::Json* inner = args->Find("match_id"); inner != nullptr && inner->IsString()) {
            matchId = inner->AsString();
        }
    }
    if (matchId.empty()) {
        engine::Log::Error("Match id empty: {}", message.Dump());
        return false;
    }
    if (matchId != _matchId) {
        engine::Log::Error("Match id doesn't match: {}", message.Dump());
        return false;
    }
    return true;
}

void ArenaNetworkControllerOnline::OnHandleMatchMesage(const std::string& type, const engine::Json& message) {
    if (type == "match.gameMessage" || !CheckValidMessage(type, message)) {
        return;
    }
    const auto handler = _matchMsgHandlers.find(type);
    if (handler == _matchMsgHandlers.end()) {
        engine::Log::Error("Non matching message type. Got: {}", type);
        return;
    }
    (this->*handler->second)(message);
}

void ArenaNetworkControllerOnline::OnHandleMatchGameMessage(const std::string& subtype, const engine::Json& body) {
    if (!CheckValidMessage(subtype, body)) {
        return;
    }
    const auto handler = _gameMsgHandlers.find(subtype);
    if (handler == _gameMsgHandlers.end()) {
        engine::Log::Error("Non matching subtype. Got: {}", subtype);
        return;
    }
    (this->*handler->second)(body);
}

void ArenaNetworkControllerOnline::HandleRoomReady(const engine::Json& message) {
    Log("Received room ready!");
    const engine::Json* args = message.Find("args");
    if (args == nullptr || !args->IsObject()) {
        // The ready wait ends the set-up.
        engine::Log::Error("[ArenaNetworkController]A room-connected message without its args: {}", message.Dump());
        return;
    }
    const engine::Json* targets = args->Find("targets");
    const engine::Ref<MultiplayerManager> manager = App::PvpManager();
    if (manager) {
        manager->BuildOpponentsInfos(targets != nullptr && targets->IsArray() ? *targets : engine::Json::Array{});
    }
    Log(fmt::format("Opponents: {}", manager ? manager->OpponentsList().size() : 0));
    RaiseMatchReadyReceived(true);
    _matchStatus = MatchLogicalStatus::WaitingLevelLoaded;
}

void ArenaNetworkControllerOnline::HandleRoomReadyTimeout(const engine::Json& /*message*/) {
    OnConnectionError();
    RaiseMatchReadyReceived(false);
}

void ArenaNetworkControllerOnline::SendLevelLoaded() {
    Log("Sending Level Loaded");
    _matchStatus = MatchLogicalStatus::WaitingLevelLoaded;
    _ingameSocketHandler->SendOnLevelLoaded();
    Ovix::Core::MainQueueDispatcher::Dispatch([self = engine::Ref<ArenaNetworkControllerOnline>(this)] {
        if (self) {
            self->Start(self->WaitForServerResponse(WAIT_LEVEL_LOADED_TIMEOUT, MatchLogicalStatus::Running, [self] {
                self->Log("Level loaded timeout!");
                self->OnConnectionError();
                self->RaiseLevelLoadedReceived(false);
            }));
        }
    });
}

GameServerReaders::PlayerLookup ArenaNetworkControllerOnline::Lookup() const {
    return [controller = _arenaInGameController](const std::string& publicId) -> IArenaPlayer* {
        if (publicId.empty()) {
            return nullptr;
        }
        IArenaPlayer* player = controller ? controller->GetPlayerByPublicID(publicId) : nullptr;
        if (player == nullptr) {
            throw engine::Error("{} is no participant of the match", publicId);
        }
        return player;
    };
}

void ArenaNetworkControllerOnline::HandleLevelLoaded(const engine::Json& message) {
    std::map<std::string, int> indexes;
    try {
        const engine::Json* args = message.Find("args");
        const engine::Json* setup = args != nullptr && args->IsObject() ? args->Find("setup_info") : nullptr;
        if (setup == nullptr || !setup->IsObject()) {
            throw engine::Error("expected \"setup_info\" in the args");
        }
        const engine::Json* spawns = setup->Find("spawn_infos");
        if (spawns == nullptr || !spawns->IsObject()) {
            throw engine::Error("expected \"spawn_infos\" in the set-up info");
        }
        for (const auto& [publicId, info] : spawns->AsObject()) {
            indexes[publicId] = GameServerReaders::ReadSpawnInfo(info).index;
        }
        if (!indexes.contains(_playerPublicId)) {
            throw engine::Error("the spawn infos leave out the local player {}", _playerPublicId);
        }
        if (const engine::Ref<MultiplayerManager> manager = App::PvpManager()) {
            manager->KeepOpponents(
                [&](const ArenaPlayerInfo& opponent) { return indexes.contains(opponent.PublicId()); });
        }
        if (_arenaInGameController) {
            _arenaInGameController->SetOpponentsInfos(OpponentsList());
        }
        const engine::Json* places = setup->Find("players_positions");
        LevelSetupAction = [this, places = places != nullptr ? *places : engine::Json()] {
            if (_arenaInGameController) {
                _arenaInGameController->SetPlayersByScore(GameServerReaders::ReadPlaces(places, Lookup()));
            }
        };
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to fetch spawn information {}", error.what());
        RaiseLevelLoadedReceived(false);
        return;
    }
    _matchStatus = MatchLogicalStatus::Running;
    if (_arenaInGameController) {
        _arenaInGameController->SetInitialSpawnPositions(std::move(indexes));
    }
    RaiseLevelLoadedReceived(true);
}

void ArenaNetworkControllerOnline::HandleLevelLoadedTimeout(const engine::Json& /*message*/) {
    OnConnectionError();
    RaiseLevelLoadedReceived(false);
}

void ArenaNetworkControllerOnline::OnLevelSetupFinished() {
    if (!LevelSetupAction) {
        return;
    }
    const std::function<void()> action = std::move(LevelSetupAction);
    LevelSetupAction = nullptr;
    try {
        action();
    } catch (const std::exception& error) {
        // The server's first order does not read; the match starts in the order the level made.
        engine::Log::Error("[ArenaNetworkController]The players' first places do not read: {}", error.what());
    }
}

void ArenaNetworkControllerOnline::HandleCharacterUpdate(const engine::Json& message) {
    const engine::Json* characters = message.Find("characters");
    if (characters == nullptr || !characters->IsObject()) {
        engine::Log::Error("Expected match params to contain character status, got: {}", message.Dump());
        return;
    }
    for (const auto& [publicId, status] : characters->AsObject()) {
        if (!status.IsObject()) {
            engine::Log::Error("[ArenaNetworkController]A character status that is no object: {}", status.Dump());
            return;
        }
        _opponentsStatus[publicId].Update(status);
    }
    if (_arenaInGameController) {
        _arenaInGameController->UpdateOpponents(_opponentsStatus);
    }
}

void ArenaNetworkControllerOnline::HandleShotMsg(const engine::Json& message) {
    try {
        const auto text = [&](std::string_view name) {
            const engine::Json* value = message.Find(name);
            if (value == nullptr) {
                throw engine::Error("expected \"{}\"", std::string(name));
            }
            return GameServerReaders::TextOf(*value);
        };
        const std::string shotId = text("shot_id");
        const std::string shooterId = text("public_id");
        const std::string targetId = text("target_public_id");
        const auto flag = [&](const char* name) {
            const std::optional<int> value = engine::TryParseInt(text(name));
            if (!value) {
                throw engine::Error("expected \"{}\" to be 0 or 1", name);
            }
            return *value > 0;
        };
        const bool headShot = flag("hs");
        const bool hit = flag("h");
        const std::optional<double> damage = engine::TryParseDouble(text("ld"));
        if (!damage) {
            throw engine::Error("expected the damage \"ld\"");
        }
        const engine::Json* shooterScore = message.Find("shooter_score");
        if (shooterScore == nullptr) {
            throw engine::Error("expected \"shooter_score\"");
        }
        const std::optional<PlayerScoreInfo> shooterRecord = GameServerReaders::ReadScoreInfo(shooterScore, Lookup());
        const std::optional<PlayerScoreInfo> targetRecord =
            GameServerReaders::ReadScoreInfo(message.Find("target_score"), Lookup());
        if (_arenaInGameController) {
            _arenaInGameController->HandleShotMsg(shotId, shooterId, shooterRecord ? &*shooterRecord : nullptr,
                                                  targetId, targetRecord ? &*targetRecord : nullptr, headShot, hit,
                                                  std::trunc(*damage));
        }
        if (const engine::Json* places = message.Find("players_positions"); places != nullptr && places->IsObject()) {
            std::vector<IArenaPlayer*> order = GameServerReaders::ReadPlaces(*places, Lookup());
            if (_arenaInGameController) {
                _arenaInGameController->SetPlayersByScore(std::move(order));
            }
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Shot msg with missing or wrong parameters \n{}\n{}", message.Dump(), error.what());
    }
}

void ArenaNetworkControllerOnline::HandleRespawnMsg(const engine::Json& message) {
    try {
        const engine::Json* id = message.Find("player_publicId");
        if (id == nullptr || !id->IsString()) {
            throw engine::Error("expected \"player_publicId\"");
        }
        const engine::Json* info = message.Find("spawn_info");
        if (info == nullptr || !info->IsObject()) {
            throw engine::Error("expected \"spawn_info\"");
        }
        const GameServerReaders::SpawnInfo spawn = GameServerReaders::ReadSpawnInfo(*info);
        if (_arenaInGameController) {
            _arenaInGameController->HandleRespawnMsg(id->AsString(), spawn.position, spawn.index, spawn.date);
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Respawn msg with missing or wrong parameters: {}", message.Dump());
    }
}

void ArenaNetworkControllerOnline::HandleResyncMsg(const engine::Json& message) {
    Log("Received resync message");
    try {
        const engine::Json* state = message.Find("arena_state");
        if (state == nullptr || !state->IsObject()) {
            throw engine::Error("expected \"arena_state\"");
        }
        std::vector<CharacterServerStatus> statuses;
        for (const auto& [publicId, entry] : state->AsObject()) {
            statuses.push_back(CharacterServerStatus::Read(publicId, entry, Lookup()));
        }
        if (_arenaInGameController) {
            _arenaInGameController->ResyncPlayers(statuses);
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to resync state: {}\n{}", message.Dump(), error.what());
        throw;
    }
}

void ArenaNetworkControllerOnline::SendEndMatch(int /*position*/, int /*playersCount*/) {
    if (_ingameSocketHandler) {
        _ingameSocketHandler->onSocketError.Remove(this, &ArenaNetworkControllerOnline::OnGameSocketError);
        _ingameSocketHandler->ReportMatchFinished(App::PvpManager() ? App::PvpManager()->MatchId : _matchId);
    }
    Start(WaitForServerResponse(WAIT_MATCH_RESULT_TIMEOUT, MatchLogicalStatus::ReceivedMatchEnd,
                                [this] { OnSendResultTimeout(); }));
}

void ArenaNetworkControllerOnline::OnMatchResult(const MatchEndResult* result) {
    if (_ingameSocketHandler) {
        _ingameSocketHandler->onMatchEnd.Remove(this, &ArenaNetworkControllerOnline::OnMatchEnd);
    }
    _matchStatus = MatchLogicalStatus::ReceivedMatchEnd;
    Disconnect();
    if (_arenaInGameController) {
        _arenaInGameController->OnMatchResult(result);
    }
}

void ArenaNetworkControllerOnline::Disconnect() {
    UnregisterSocketEvents();
    _currentStatus = NetworkStatus::Disconnected;
    if (_ingameSocketHandler && _ingameSocketHandler->IsAlive()) {
        _ingameSocketHandler->Disconnect(false);
    }
}

engine::Routine ArenaNetworkControllerOnline::TryReconnect(std::function<void()> onSuccess) {
    _currentStatus = NetworkStatus::Reconnecting;
    auto disconnected = std::make_shared<bool>(false);
    auto connected = std::make_shared<bool>(false);
    const engine::Ref<InGameSocketHandler> socket = _ingameSocketHandler;
    if (!socket) {
        co_return;
    }
    const auto onDisconnected = socket->onSocketDisconnected.Add([disconnected] { *disconnected = true; });
    const auto onConnected = socket->onSocketConnected.Add([connected] { *connected = true; });
    const auto removeHandlers = [&] {
        if (socket) {
            socket->onSocketDisconnected.Remove(onDisconnected);
            socket->onSocketConnected.Remove(onConnected);
        }
    };
    for (int tries = 0;; ++tries) {
        if (tries >= MaxReconnectTries || !socket) {
            removeHandlers();
            OnConnectionError();
            Log("Failed to Reconnect");
            co_return;
        }
        *connected = false;
        Disconnect();
        _currentStatus = NetworkStatus::Reconnecting;
        const double closedAt = engine::Time::Real();
        while (!*disconnected && engine::Time::Real() - closedAt <= ReconnectCloseWait) {
            co_await engine::NextFrame();
        }
        socket->Connect({});
        co_await engine::Seconds(2 + 0.5f * static_cast<float>(tries));
        if (*connected) {
            Log("Reconnected");
            removeHandlers();
            InitializeSockets();
            onSuccess();
            co_return;
        }
        Log(fmt::format("Retrying...{}", tries + 1));
    }
}

}  // namespace quorrel::Game::Multiplayer
