#pragma once

#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/base/json.h"
#include "engine/net/websocket.h"

namespace support {

/// The id of a simulated arena match that the matchmaking at `matchmakingUrl` makes for `player`, as a search of the
/// game would ask for it; empty when none comes within a few seconds. Only such a match has a result there.
inline std::string MadeArenaMatch(const std::string& matchmakingUrl, const std::string& player) {
    std::mutex lock;
    std::condition_variable found;
    std::string matchId;
    engine::WebSocket search(matchmakingUrl + player);
    search.OnMessage([&](const std::string& text) {
        const engine::Json frame = engine::Json::Parse(text);
        if (frame["type"].IsString() && frame["type"].AsString() == "matchmaking.matchFound") {
            const std::scoped_lock held(lock);
            matchId = frame["args"]["matchId"].AsString();
            found.notify_all();
        }
    });
    if (!search.Connect()) {
        return "";
    }
    search.SendAsync(engine::Json(engine::Json::Object{{"route", "matchmaking.joinArena"},
                                                       {"args", engine::Json::Object{{"build_n", "1"}}}})
                         .Dump());
    {
        std::unique_lock held(lock);
        found.wait_for(held, std::chrono::seconds(5), [&] { return !matchId.empty(); });
    }
    search.Close(1000, "Match found successfully.");
    return matchId;
}

}  // namespace support
