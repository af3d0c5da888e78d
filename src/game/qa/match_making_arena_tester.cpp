/*
 * Keeps a small pool of matchmaking clients and moves them into and out of the queue on request.
 * Clients are made the first time their index is asked for, and slot, player id and scene object
 * all follow from that index. Joining is one straight pass over the first slots, while leaving is
 * a routine that spaces out its cancellations and looks at a client's state again after waiting.
 * Both sides judge a client by the same test, IsSearching.
 */
#include "game/qa/match_making_arena_tester.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/pvp/match/matchmaker.h"
#include "game/services/security/certificate_validators.h"

namespace quorrel::Game::Multiplayer {
namespace {

using Ovix::Modules::MatchmakerArena;
using Ovix::Modules::MatchmakingState;

const engine::Registered<MatchMakingArenaTester> registered;

engine::Ref<MatchMakingArenaTester> instance;

// An empty slot counts as idle. Every state but NotRunning counts as searching, Canceled included,
// so a client that is still on its way out is not joined a second time.
bool IsSearching(const engine::Ref<MatchmakerArena>& player) {
    return player && player->CurrentState() != MatchmakingState::NotRunning;
}

}  // namespace

void MatchMakingArenaTester::Describe(engine::Type<MatchMakingArenaTester>& /*type*/) {}

engine::Ref<MatchMakingArenaTester> MatchMakingArenaTester::Instance() {
    if (!instance) {
        const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("MatchMakingArenaTester");
        engine::Scenes::Keep(*object);
        instance = object->Add<MatchMakingArenaTester>();
    }
    return instance;
}

std::string MatchMakingArenaTester::TestPlayerId(int index) {
    return "arena-tester-" + std::to_string(index + 1);
}

void MatchMakingArenaTester::SetTestPlayersCount(int count) {
    // A count of 0 becomes 1 and a count of 9 becomes 7. Lowering it removes no client: those
    // beyond the new count keep their slots, still show in SearchingCount and can still be told to
    // leave.
    _testPlayersCount = std::clamp(count, 1, MaxTestPlayers);
}

int MatchMakingArenaTester::SearchingCount() const {
    return static_cast<int>(std::ranges::count_if(_players, IsSearching));
}

engine::Ref<MatchmakerArena> MatchMakingArenaTester::TestPlayer(int index) {
    if (static_cast<int>(_players.size()) <= index) {
        // Asking for index 3 first makes four slots and fills just the last, so code that walks
        // the list must expect empty ones. The reference below is taken after this step because
        // growing the vector may move its elements.
        _players.resize(index + 1);
    }
    engine::Ref<MatchmakerArena>& player = _players[index];
    if (!player) {
        const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(TestPlayerId(index));
        engine::Scenes::Keep(*object);
        player = object->Add<MatchmakerArena>();
        player->playerId = TestPlayerId(index);
        // A test player has no game to play: it takes the match and is ready to search again.
        player->onMatchFound.Add([index](Ovix::Modules::MatchResult& result) {
            engine::Log::Info("[MatchMakingArenaTester] {} found match {}", TestPlayerId(index),
                              result.Text("matchId"));
        });
    }
    // Done on every call and not just at creation, so that an address set later also reaches
    // clients that already exist. The certificates below are renewed in the same way.
    if (!matchmakingApiUri.empty()) {
        player->matchmakingApiUri = matchmakingApiUri;
    }
    if (const auto validator = App::CertificateValidator.Shared()) {
        player->SetCertificates(validator->CertsList());
    }
    return player;
}

void MatchMakingArenaTester::RegisterTestPlayersInMatchMaking() {
    for (int index = 0; index < _testPlayersCount; ++index) {
        const engine::Ref<MatchmakerArena> player = TestPlayer(index);
        if (IsSearching(player)) {
            continue;
        }
        if (player->matchmakingApiUri.empty()) {
            engine::Log::Warning("[MatchMakingArenaTester] no matchmaking address for {}", player->playerId);
            continue;
        }
        player->JoinQueue({{"build_type", "test_player"}});
    }
}

void MatchMakingArenaTester::MakeBotsGiveupMatchMaking(int botsCount) {
    _giveUp.Stop();
    // With 3 test players a request for 10 becomes 3, and a request for 0 gives a routine that
    // ends at once.
    _giveUp = Start(GiveUp(std::min({botsCount, _testPlayersCount, MaxTestPlayers})));
}

engine::Routine MatchMakingArenaTester::GiveUp(int botsCount) {
    int given = 0;
    for (size_t index = 0; index < _players.size() && given < botsCount; ++index) {
        // A copy, not a reference into the vector, which may grow while the routine waits.
        const engine::Ref<MatchmakerArena> player = _players[index];
        if (!IsSearching(player) || player->CurrentState() == MatchmakingState::Canceled) {
            continue;
        }
        // The pause falls between departures, so the first has none before it and three take at
        // least two pauses, 1 second.
        if (given > 0) {
            co_await engine::RealSeconds(GiveUpIntervalSeconds);
        }
        // A cancel before the socket has opened would be lost, and the player would join after all.
        co_await engine::While([player] { return player && player->CurrentState() == MatchmakingState::Running; });
        // The search may have ended during the waits. Such a client is not counted, and a later
        // slot can take its place.
        if (IsSearching(player)) {
            engine::Log::Info("[MatchMakingArenaTester] {} leaves the queue", player->playerId);
            player->CancelMatchmaking();
            ++given;
        }
    }
}

}  // namespace quorrel::Game::Multiplayer
