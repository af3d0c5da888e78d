#include "game/pvp/match/driver/arena_network_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/match_end_result.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/meta/multiplayer_manager.h"

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<ArenaNetworkControllerAnalyzed> registered;

engine::Ref<ArenaNetworkController> current;

}  // namespace

ArenaNetworkController::ArenaNetworkController()
    : _playerMessenger(std::make_unique<ArenaCharacterMessengerAnalyzed>()) {}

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
    if (current == this) {
        current = nullptr;
    }
}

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
    StopAllRoutines();
    Log("Attempting socket connection");
}

void ArenaNetworkController::SetGameController(ArenaIngameController& controller) {
    _arenaInGameController = &controller;
    if (_matchStatus >= MatchLogicalStatus::WaitingLevelLoaded) {
        controller.SetOpponentsInfos(OpponentsList());
        controller.SetCurrentState(ArenaIngameController::State::WaitingLevelLoaded);
    }
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        level->LevelEnded.Add(this, &ArenaNetworkController::SelfDestroy);
        level->OnLevelQuit.Add(this, &ArenaNetworkController::SelfDestroy);
    }
}

void ArenaNetworkController::RaiseMatchReadyReceived(bool success) {
    if (!success) {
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
        level->LevelEnded.Remove(this, &ArenaNetworkController::SelfDestroy);
        level->OnLevelQuit.Remove(this, &ArenaNetworkController::SelfDestroy);
    }
    engine::DestroyImmediate(&Owner());
}

void ArenaNetworkController::Log(const std::string& message) const {
    engine::Log::Info("[ArenaNetworkController]{}", message);
}

void ArenaNetworkControllerAnalyzed::Init(const std::string& matchId, const std::string& playerId) {
    ArenaNetworkController::Init(matchId, playerId);
    OnSocketConnected();
    RaiseMatchReadyReceived(true);
}

void ArenaNetworkControllerAnalyzed::OnSocketConnected() {
    _matchStatus = std::max(_matchStatus, MatchLogicalStatus::WaitingLevelLoaded);
}

void ArenaNetworkControllerAnalyzed::SendLevelLoaded() {
    RaiseLevelLoadedReceived(true);
    _currentStatus = NetworkStatus::Connected;
    _matchStatus = MatchLogicalStatus::Running;
    if (_arenaInGameController) {
        _arenaInGameController->SetCurrentState(ArenaIngameController::State::Countdown);
    }
}

void ArenaNetworkControllerAnalyzed::OnLevelSetupFinished() {
    const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current();
    if (!level || !_arenaInGameController) {
        return;
    }
    std::vector<std::pair<int, IArenaPlayer*>> drawn;
    for (IArenaPlayer* participant : level->ArenaPlayersArray()) {
        drawn.emplace_back(engine::Random::Range(0, std::numeric_limits<int>::max()), participant);
    }
    std::ranges::stable_sort(drawn, {}, &std::pair<int, IArenaPlayer*>::first);
    std::vector<IArenaPlayer*> order;
    for (const auto& [number, participant] : drawn) {
        order.push_back(participant);
    }
    _arenaInGameController->SetPlayersByScore(std::move(order));
}

void ArenaNetworkControllerAnalyzed::SendEndMatch(int position, int playersCount) {
    Log(fmt::format("Match {} ended at place {} of {}", _matchId, position, playersCount));
    // Nobody else can rank the match, so its own count stands, and the ranking points stay as they are.
    const MatchEndResult result{.success = true, .matchId = _matchId, .rank = position, .scoreDelta = 0};
    OnMatchResult(&result);
}

void ArenaNetworkControllerAnalyzed::OnMatchResult(const MatchEndResult* result) {
    _matchStatus = MatchLogicalStatus::ReceivedMatchEnd;
    if (_arenaInGameController) {
        _arenaInGameController->OnMatchResult(result);
    }
}

void ArenaNetworkControllerAnalyzed::Disconnect() {
    _currentStatus = NetworkStatus::Disconnected;
}

}  // namespace quorrel::Game::Multiplayer
