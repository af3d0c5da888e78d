/*
 * Leads an arena match from its socket connection through loading and lost connections to its
 * result. The base class keeps the match's state and reacts to errors, while the derived one owns
 * the socket. `Init` opens the socket, whose threads report through `_socketFlags` and
 * `_matchStatus`; the opponents are handed over once both the socket has opened and the in-game
 * controller is set. `SendLevelLoaded` then starts the countdown, a timeout during the match
 * starts `TryReconnect`, and `SendEndMatch` reports the final place.
 */
#include "game/pvp/match/driver/arena_network_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/match_socket_handler.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/services/security/certificate_validators.h"

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<ArenaNetworkControllerAnalyzed> registered;

engine::Ref<ArenaNetworkController> current;

}  // namespace

ArenaNetworkController::ArenaNetworkController() = default;

ArenaNetworkController::~ArenaNetworkController() = default;

void ArenaNetworkController::Describe(engine::Type<ArenaNetworkController>&) {}

void ArenaNetworkControllerAnalyzed::Describe(engine::Type<ArenaNetworkControllerAnalyzed>& type) {
    type.Base<ArenaNetworkController>();
}

engine::Ref<ArenaNetworkController> ArenaNetworkController::Current() {
    return current;
}

void ArenaNetworkController::OnCreate() {
    current = this;
}

void ArenaNetworkController::OnDestroy() {
    // A newer driver may have taken the place already, and the end of an older one must not clear
    // it.
    if (current == this) {
        current = nullptr;
    }
    // The level's player outlives the driver on the end screen, and still turns when touched: it must not send through
    // a messenger whose game socket, if any, went with the driver.
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current(); level && pvp) {
        // The messenger is taken away only if it is the manager's own for the player; another one
        // is left in place.
        if (const engine::Ref<ArenaCharacterShooter> player = level->ArenaPlayer();
            player && player->Messenger() == pvp->PlayerArenaMessenger.get()) {
            player->SetMessenger(nullptr);
        }
    }
}

// Gathers addresses and not copies, so the infos have to outlive the list. Without a manager the
// list is empty.
std::vector<const ArenaPlayerInfo*> ArenaNetworkController::OpponentsList() {
    std::vector<const ArenaPlayerInfo*> list;
    if (const engine::Ref<MultiplayerManager> pvp = App::PvpManager()) {
        for (const ArenaPlayerInfo& opponent : pvp->OpponentsList()) {
            list.push_back(&opponent);
        }
    }
    return list;
}

void ArenaNetworkController::Init(const std::string& matchId, const std::string& playerId) {
    _matchId = matchId;
    _playerPublicId = playerId;
    _currentStatus = NetworkStatus::ConnectingToSockets;
    // Ends a reconnection still running from before, which would otherwise go on closing and
    // opening the socket during the new attempt.
    StopAllRoutines();
    Log("Attempting socket connection");
}

// Moves the status forward and never back, even when two threads raise it at once. A failed
// exchange loads the present value into `now`, and the loop tests again. A socket that opens again
// in a running match therefore leaves Running in place. This rests on the enum's values standing
// in the order of the match.
void ArenaNetworkController::RaiseMatchStatus(MatchLogicalStatus status) {
    MatchLogicalStatus now = _matchStatus.load();
    while (now < status && !_matchStatus.compare_exchange_weak(now, status)) {
    }
}

void ArenaNetworkController::OnTimeout() {
    // Timeouts can come one after another; the first starts the reconnection and the others are
    // ignored while it lasts.
    if (_currentStatus == NetworkStatus::Reconnecting) {
        return;
    }
    _currentStatus = NetworkStatus::Reconnecting;
    Log("OnTimeout");
    if (_arenaInGameController && _arenaInGameController->IsMatchRunning()) {
        Start(TryReconnect([this] {
            // The status leaves Reconnecting first, so a timeout that comes after this is acted on
            // again.
            _currentStatus = NetworkStatus::Connected;
            if (_arenaInGameController) {
                _arenaInGameController->OnPlayerReconnected();
            }
        }));
        _arenaInGameController->OnPlayerDisconnection();
    }
}

void ArenaNetworkController::DisconnectPlayerForTime(float seconds) {
    Disconnect();
    // `Disconnect` has just set Disconnected. Reconnecting replaces it, so that a timeout reported
    // during the wait does not start a reconnection early.
    _currentStatus = NetworkStatus::Reconnecting;
    if (_arenaInGameController) {
        _arenaInGameController->OnPlayerDisconnection();
    }
    Start(ReconnectAfter(seconds));
}

engine::Routine ArenaNetworkController::ReconnectAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // `OnTimeout` returns at once while the status is Reconnecting, so it is set to Connected for
    // a moment to let the call through.
    _currentStatus = NetworkStatus::Connected;
    OnTimeout();
}

void ArenaNetworkController::SetGameController(ArenaIngameController& controller) {
    _arenaInGameController = &controller;
    // If the socket opened before the level was ready, the opponents are handed over here.
    // Otherwise `OnUpdate` does it once the socket opens.
    if (_matchStatus >= MatchLogicalStatus::WaitingLevelLoaded) {
        HandOverOpponents();
    }
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        level->LevelEnded.Add(this, &ArenaNetworkController::SelfDestroy);
        level->OnLevelQuit.Add(this, &ArenaNetworkController::SelfDestroy);
    }
}

void ArenaNetworkController::HandOverOpponents() {
    // Set first, so `OnUpdate` does not hand them over again.
    _opponentsHandedOver = true;
    _arenaInGameController->SetOpponentsInfos(OpponentsList());
    // The state is raised and never lowered: a socket that opens during the countdown brings the
    // opponents without sending the controller back to waiting.
    if (_arenaInGameController->CurrentState() < ArenaIngameController::State::WaitingLevelLoaded) {
        _arenaInGameController->SetCurrentState(ArenaIngameController::State::WaitingLevelLoaded);
    }
}

void ArenaNetworkController::RaiseMatchReadyReceived(bool success) {
    if (!success) {
        // The error is dealt with before the event, so its listeners find the match already ended
        // and the socket disconnected.
        OnConnectionError();
    }
    OnMatchReadyReceived(success);
}

void ArenaNetworkController::RaiseLevelLoadedReceived(bool success) {
    if (!success) {
        OnConnectionError();
    }
    OnLevelLoadedReceived(success);
}

void ArenaNetworkController::OnConnectionError() {
    Log("On Connection Error");
    if (_arenaInGameController && _arenaInGameController->IsMatchRunning()) {
        _arenaInGameController->EndMatchOnError();
    }
    Disconnect();
}

void ArenaNetworkController::SelfDestroy() {
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        // Removed first, so that a second level event, such as a quit after the end, does not
        // reach a destroyed driver.
        level->LevelEnded.Remove(this, &ArenaNetworkController::SelfDestroy);
        level->OnLevelQuit.Remove(this, &ArenaNetworkController::SelfDestroy);
    }
    // This destroys the driver itself, so no member may be used after it.
    engine::DestroyImmediate(&Owner());
}

void ArenaNetworkController::Log(const std::string& message) const {
    engine::Log::Info("[ArenaNetworkController]{}", message);
}

ArenaNetworkControllerAnalyzed::ArenaNetworkControllerAnalyzed() = default;

void ArenaNetworkControllerAnalyzed::Init(const std::string& matchId, const std::string& playerId) {
    const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
    // A second call keeps the existing socket object, so its connection events are not subscribed
    // twice.
    if (!_matchSocketHandler) {
        const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("MatchSocketHandler");
        // Keeps the object through the change of scene, as the socket is opened before the level
        // is loaded.
        engine::Scenes::Keep(*object);
        _matchSocketHandler = object->Add<MatchSocketHandler>();
        // Its threads only set flags; the driver outlives neither the socket's events nor its object.
        _matchSocketHandler->onSocketConnected.Add(this, [this] { OnSocketConnected(); });
        // The lambda copies `_socketFlags` and leaves `this` out, so a disconnection reported from
        // a socket thread does not touch the driver.
        _matchSocketHandler->onSocketDisconnected.Add(this, [flags = _socketFlags] { flags->disconnected = true; });
    }
    // Certificates and sender are set up before `Connect`, so the connection opens with both in
    // place.
    if (const auto validator = App::CertificateValidator.Shared()) {
        _matchSocketHandler->SetCertificates(validator->CertsList());
    }
    if (pvp) {
        _matchSocketHandler->InitializeSender(pvp->Player().Id(), pvp->Player().PublicId(), pvp->MatchId);
    }
    ArenaNetworkController::Init(matchId, playerId);
    InitializeSockets();
    _matchSocketHandler->Connect({});
    // Raised without waiting for the socket, so it says nothing about the connection. That is what
    // the `opened` flag is for.
    RaiseMatchReadyReceived(true);
}

void ArenaNetworkControllerAnalyzed::OnDestroy() {
    // The driver's handlers go first, then the socket, and the base class last, which clears the
    // messenger that may have used this socket.
    UnregisterSocketEvents();
    // The socket's own threads may be raising its connection events now: they go with it, untouched.
    if (_matchSocketHandler) {
        engine::DestroyImmediate(&_matchSocketHandler->Owner());
    }
    ArenaNetworkController::OnDestroy();
}

void ArenaNetworkControllerAnalyzed::InitializeSockets() {
    // Removing before adding leaves one handler for each event, however often this is called.
    // `TryReconnect` calls it again after each success.
    UnregisterSocketEvents();
    _matchSocketHandler->onSocketTimeout.Add(this, &ArenaNetworkController::OnTimeout);
    _matchSocketHandler->onSendResultTimeout.Add(this, &ArenaNetworkController::OnSendResultTimeout);
    _matchSocketHandler->onMatchEnd.Add(this, &ArenaNetworkControllerAnalyzed::OnMatchEnd);
}

void ArenaNetworkControllerAnalyzed::UnregisterSocketEvents() {
    if (!_matchSocketHandler) {
        return;
    }
    _matchSocketHandler->onSocketTimeout.Remove(this, &ArenaNetworkController::OnTimeout);
    _matchSocketHandler->onSendResultTimeout.Remove(this, &ArenaNetworkController::OnSendResultTimeout);
    _matchSocketHandler->onMatchEnd.Remove(this, &ArenaNetworkControllerAnalyzed::OnMatchEnd);
}

// Runs on a socket thread, so it sets flags and raises the atomic status, and leaves the scene to
// `OnUpdate`. `opened` stays set from the first connection on, while `connected` is cleared for
// each new attempt.
void ArenaNetworkControllerAnalyzed::OnSocketConnected() {
    _socketFlags->opened = true;
    _socketFlags->connected = true;
    RaiseMatchStatus(MatchLogicalStatus::WaitingLevelLoaded);
}

void ArenaNetworkControllerAnalyzed::OnUpdate() {
    // The result socket may open only after the level has loaded: the match still begins if it opens before the
    // countdown's end, when the first spawn needs the opponents.
    if (_arenaInGameController && !_opponentsHandedOver && _socketFlags->opened) {
        HandOverOpponents();
    }
}

void ArenaNetworkControllerAnalyzed::SendLevelLoaded() {
    RaiseLevelLoadedReceived(true);
    _currentStatus = NetworkStatus::Connected;
    RaiseMatchStatus(MatchLogicalStatus::Running);
    if (_arenaInGameController) {
        // Set even if the socket has not opened yet; `HandOverOpponents` can still follow during
        // the countdown.
        _arenaInGameController->SetCurrentState(ArenaIngameController::State::Countdown);
    }
}

void ArenaNetworkControllerAnalyzed::OnLevelSetupFinished() {
    const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current();
    if (!level || !_arenaInGameController) {
        return;
    }
    // Shuffles the participants for the first ranking by giving each a random number and sorting
    // by it. Draws of 70, 10 and 40 for the first, second and third give the order second, third,
    // first.
    std::vector<std::pair<int, IArenaPlayer*>> drawn;
    for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
        drawn.emplace_back(engine::Random::Range(0, std::numeric_limits<int>::max()), participant);
    }
    // Compares just the numbers and not the pointers. Equal draws keep the level's order.
    std::ranges::stable_sort(drawn, {}, &std::pair<int, IArenaPlayer*>::first);
    std::vector<IArenaPlayer*> order;
    for (const auto& [number, participant] : drawn) {
        order.push_back(participant);
    }
    _arenaInGameController->SetPlayersByScore(std::move(order));
}

void ArenaNetworkControllerAnalyzed::SendEndMatch(int position, int playersCount) {
    Log(fmt::format("Match {} ended at place {} of {}", _matchId, position, playersCount));
    if (_matchSocketHandler) {
        const engine::Ref<MultiplayerManager> pvp = App::PvpManager();
        // The manager's match id is preferred, and the one given to `Init` stands in when there is
        // no manager.
        _matchSocketHandler->SendArenaResult(pvp ? pvp->MatchId : _matchId, position, playersCount);
    }
}

void ArenaNetworkControllerAnalyzed::OnMatchResult(const MatchEndResult* result) {
    RaiseMatchStatus(MatchLogicalStatus::ReceivedMatchEnd);
    if (_matchSocketHandler) {
        // With a result in hand, neither a late timeout nor a second result may reach the
        // controller. The handler for a lost socket stays.
        _matchSocketHandler->onSendResultTimeout.Remove(this, &ArenaNetworkController::OnSendResultTimeout);
        _matchSocketHandler->onMatchEnd.Remove(this, &ArenaNetworkControllerAnalyzed::OnMatchEnd);
    }
    if (_arenaInGameController) {
        _arenaInGameController->OnMatchResult(result);
    }
}

// Closes and opens the socket until it connects or the tries run out. `connected` is called after
// a success only; a failure goes to `OnConnectionError`, which ends a running match.
engine::Routine ArenaNetworkControllerAnalyzed::TryReconnect(std::function<void()> connected) {
    _currentStatus = NetworkStatus::Reconnecting;
    _socketFlags->connected = false;
    _socketFlags->disconnected = false;
    for (int tries = 0;; ++tries) {
        // Tested before an attempt, so there are exactly `ReconnectTries` of them, and the last
        // gets its full wait before the match is given up.
        if (tries == ReconnectTries) {
            OnConnectionError();
            Log("Failed to Reconnect");
            co_return;
        }
        _socketFlags->connected = false;
        Disconnect();
        // Still trying: a second loss reported meanwhile starts nothing.
        _currentStatus = NetworkStatus::Reconnecting;
        const double closed = engine::Time::Real();
        // Waits for the old socket to report its end, but no longer than `ReconnectCloseWait`,
        // since that report may not come. Real time is used, so a slowed or stopped game clock
        // does not stretch the wait.
        co_await engine::While([this, closed] {
            return !_socketFlags->disconnected && engine::Time::Real() - closed <= ReconnectCloseWait;
        });
        // The socket object may have been destroyed during the wait.
        if (!_matchSocketHandler) {
            co_return;
        }
        _matchSocketHandler->Connect({});
        // The division is between whole numbers, so the waits are 2, 2, 3, 3, 4 seconds and so on.
        co_await engine::Seconds(static_cast<float>(2 + tries / 2));
        if (_socketFlags->connected) {
            Log("Reconnected");
            // `Disconnect` removed the handlers at the start of the attempt, so they have to be
            // added again before the match goes on.
            InitializeSockets();
            connected();
            co_return;
        }
        Log(fmt::format("Retrying...{}", tries + 1));
    }
}

void ArenaNetworkControllerAnalyzed::Disconnect() {
    // Handlers go before the socket is closed, so a timeout raised by the closing does not start a
    // reconnection.
    UnregisterSocketEvents();
    _currentStatus = NetworkStatus::Disconnected;
    if (_matchSocketHandler && _matchSocketHandler->IsAlive()) {
        _matchSocketHandler->Disconnect(false);
    }
}

}  // namespace quorrel::Game::Multiplayer
