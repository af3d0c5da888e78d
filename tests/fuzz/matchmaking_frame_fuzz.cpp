#include <cstdint>

#include "fed_reader.h"
#include "game/pvp/match/matchmaker.h"
#include "running_game.h"

namespace {

using namespace quorrel::Ovix::Modules;

/// A search whose reader the fuzzer feeds in place of the service's socket.
template <class Search>
class FedSearch final : public Search {
public:
    using Search::OnMessage;
};

RunningGame* game = nullptr;
engine::Ref<FedSearch<MatchmakerArena>> online;
engine::Ref<FedSearch<MatchmakerArenaAnalyzed>> simulated;

template <class Search>
void Listen(Search& search) {
    search.playerId = "player-1";
    search.onMatchFound.Add([](MatchResult& result) { static_cast<void>(result.HasValidGameUri()); });
    search.onWaitingForMatch.Add([](float) {});
    search.onRemovedFromQueue.Add([] {});
    search.onMatchmakingTimeout.Add([] {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    online = KeptComponent<FedSearch<MatchmakerArena>>("MatchMakerArena");
    simulated = KeptComponent<FedSearch<MatchmakerArenaAnalyzed>>("MatchMakerArenaAnalyzed");
    Listen(*online);
    Listen(*simulated);
    game->Frame();
    return 0;
}

/// Any frame from the matchmaking service is read, or logged and dropped, by both searches, and what it raises runs
/// on the next frame; the next search starts from the beginning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string frame = Text(data, size);
    AsTheSocketDoes([&] { online->OnMessage(frame); });
    AsTheSocketDoes([&] { simulated->OnMessage(frame); });
    game->Frame();
    online->ResetState();
    simulated->ResetState();
    return 0;
}
