/*
 * Turns the fuzzer's bytes into the answers of the tournament service and checks that the client's
 * seven calls end once each. The initializer starts the game and connects its client to the
 * loopback answers; an input sets the answer, makes the calls, and runs frames until they have
 * ended. All inputs share one game and one client, so their state builds up over the run.
 */
#include <cstdint>
#include <memory>

#include "game/core/app.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_manager.h"
#include "loopback_answers.h"

namespace {

RunningGame* game = nullptr;
LoopbackAnswers* answers = nullptr;
quorrel::AbstractTournamentClient* client = nullptr;

// Has to match the indices 0 to 6 given to `endings.Of`.
constexpr size_t Calls = 7;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    answers = &LoopbackAnswers::ForTheWholeRun();
    client = &quorrel::App::TournamentManager()->Client();
    answers->Serve(*client, "TournamentClient");
    return 0;
}

/// Whatever the tournament service answers, every call of the client ends exactly once, and the game runs on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    answers->AnswerWith(data, size);
    const Endings endings(Calls);
    client->GetTop("player-1", [ended = endings.Of(0)](bool, const engine::Json*, int, int, int) { ended(); });
    client->GetRank("player-1", [ended = endings.Of(1)](bool, const engine::Json*, int, int, int, bool) { ended(); });
    client->RegisterPlayer("player-1", "Ada", [ended = endings.Of(2)](bool, bool, const engine::Json&) { ended(); });
    client->GetRewards("player-1", [ended = endings.Of(3)](bool, bool, bool, const engine::Json*) { ended(); });
    client->CollectReward("player-1", "reward-1", [ended = endings.Of(4)](bool) { ended(); });
    // The size goes in as a number, so this request varies with the input too.
    client->SendDiff("player-1", 25, static_cast<int64_t>(size),
                     [ended = endings.Of(5)](bool, bool, bool, bool, int, int) { ended(); });
    client->SetPlayerName("player-1", "Ada", [ended = endings.Of(6)](bool, engine::DateTime) { ended(); });
    FramesUntil(*game, [&endings] { return endings.AllEnded(); });
    // Leaves room for a repeated callback to arrive before the endings are counted.
    game->Frame();
    endings.ExpectEachOnce();
    return 0;
}
