#include <cstdint>

#include "fed_reader.h"
#include "game/pvp/match/match_socket_handler.h"
#include "running_game.h"

namespace {

using quorrel::Game::Multiplayer::MatchEndResult;
using quorrel::Game::Multiplayer::MatchSocketHandler;

/// The result's socket, whose reader the fuzzer feeds in place of the service's socket.
class FedResults final : public MatchSocketHandler {
public:
    using MatchSocketHandler::OnMessageHandler;
};

RunningGame* game = nullptr;
engine::Ref<FedResults> results;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    results = KeptComponent<FedResults>("MatchSocketHandler");
    results->onMatchEnd.Add([](MatchEndResult& result) { static_cast<void>(result.matchId.size()); });
    game->Frame();
    return 0;
}

/// Any frame from the result service or a game server is read, or dropped, online and in a simulated match, and the
/// result it carries reaches the match on the next frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    results->SetOnlineEnabled(size % 2 == 1);
    AsTheSocketDoes([&] { results->OnMessageHandler(Text(data, size)); });
    game->Frame();
    return 0;
}
