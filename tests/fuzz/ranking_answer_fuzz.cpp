/*
 * Turns the fuzzer's bytes into the answers of the ranking service and checks how the client's
 * callbacks end. The initializer starts one game and serves its client from the loopback answers.
 * Each input then makes nine calls, runs frames until their endings are in, and verifies them. The
 * game, the answers and the client outlive an input, so what one input leaves behind is there for
 * the next.
 */
#include <cstdint>
#include <memory>

#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_client.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "loopback_answers.h"

namespace {

using quorrel::Game::Multiplayer::AbstractMultiplayerClient;

RunningGame* game = nullptr;
LoopbackAnswers* answers = nullptr;
engine::Ref<AbstractMultiplayerClient> client;

// The indices given to `endings.Of` run from 0 to 8, so a new call needs index 9 and a count of
// 10.
constexpr size_t Calls = 9;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    answers = &LoopbackAnswers::ForTheWholeRun();
    client = quorrel::App::PvpManager()->Client();
    answers->Serve(*client, "PvpClient");
    return 0;
}

/// Whatever the ranking service answers, every call of the client ends exactly once, and the game runs on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    answers->AnswerWith(data, size);
    const Endings endings(Calls);
    const auto list = [&endings](size_t call) {
        return [ended = endings.Of(call)](bool, const engine::Json&, int, int, int) { ended(); };
    };
    const auto success = [&endings](size_t call) { return [ended = endings.Of(call)](bool) { ended(); }; };
    client->GetTop("player-1", list(0));
    client->GetRank("player-1", list(1));
    client->RegisterPlayer("user-1", "Ada", size % 2 == 0 ? "" : "CN",
                           [ended = endings.Of(2)](auto, const engine::Json&) { ended(); });
    client->GetRewards("player-1", [ended = endings.Of(3)](bool, bool, const engine::Json&) { ended(); });
    client->CollectReward("player-1", "prize-1", success(4));
    client->SyncPlayer("player-1", [ended = endings.Of(5)](auto, int, int) { ended(); });
    client->SetPlayerElo("player-1", 1200, success(6));
    client->SetPlayerName("player-1", "Ada", [ended = endings.Of(7)](bool, engine::DateTime) { ended(); });
    client->DebugSetPlayerScore("player-1", 10, success(8));
    FramesUntil(*game, [&endings] { return endings.AllEnded(); });
    // One more frame lets a callback that would come a second time show up before the check.
    game->Frame();
    endings.ExpectEachOnce();
    return 0;
}
