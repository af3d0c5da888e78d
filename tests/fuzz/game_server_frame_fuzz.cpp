#include <cstdint>

#include "fed_reader.h"
#include "game/pvp/match/game/in_game_socket_handler.h"
#include "running_game.h"

namespace {

using namespace quorrel::Game::Multiplayer;

/// A game server's socket, whose reader the fuzzer feeds in place of the server's socket.
class FedGameSocket final : public ArenaGameSocketHandler {
public:
    using ArenaGameSocketHandler::OnMessageHandler;
};

RunningGame* game = nullptr;
engine::Ref<FedGameSocket> socket;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    socket = KeptComponent<FedGameSocket>("InGameSocketHandler");
    socket->onMessageReceived.Add([](const std::string& type, const engine::Json& message) {
        static_cast<void>(type.size() + message.Dump().size());
    });
    socket->onMatchMessageReceived.Add([](const std::string& subtype, const engine::Json& body) {
        static_cast<void>(subtype.size() + body.Dump().size());
    });
    socket->onMatchEnd.Add([](MatchEndResult& result) { static_cast<void>(result.matchId.size()); });
    socket->onSocketError.Add([](const std::string& code) { static_cast<void>(code.size()); });
    game->Frame();
    return 0;
}

/// Any frame from a game server is read, or logged and dropped, and what it raises runs on the next frame, also
/// while the match waits for its result; the next frame starts from the beginning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size % 2 == 1) {
        socket->ReportMatchFinished("match-1");
    }
    AsTheSocketDoes([&] { socket->OnMessageHandler(Text(data, size)); });
    game->Frame();
    // The next frame meets a socket as the match found it: the report that this one queued is never sent.
    socket->ResetState();
    socket->ClearQueue();
    return 0;
}
