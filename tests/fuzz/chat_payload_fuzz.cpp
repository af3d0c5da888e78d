#include <cstdint>
#include <string>

#include "game/clans/chat/chat_message.h"
#include "running_game.h"

namespace {

RunningGame* game = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = RunningGame::ForTheWholeRun();
    return 0;
}

/// Anyone may publish on a clan's room: whatever the payload, the chat's reader gives a message or none, a message
/// that it gives can be written again, and a history of such payloads reads without failing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string payload(reinterpret_cast<const char*>(data), size);
    if (const std::optional<quorrel::Chat::ChatMessageObject> message = quorrel::Chat::ParseMessageJson(payload)) {
        const engine::Json written = quorrel::Chat::CreateMessageJson(*message);
        (void)quorrel::Chat::ParseMessageJson(written.Dump());
        engine::Json history = engine::Json::Array{};
        history.Add(engine::Json::Object{{"topic", "chat/quorrel/room/c1"}, {"payload", payload}});
        (void)quorrel::Chat::ReadChatHistory(history);
    }
    return 0;
}
