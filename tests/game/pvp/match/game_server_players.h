#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

#include "engine/base/json.h"
#include "engine/net/websocket.h"
#include "services/server.h"

namespace quorrel::Game::Multiplayer {

struct RegisteredPlayer {
    std::string id;
    std::string publicId;
};

/// Registers a player with the ranking service, as the game server knows only registered players.
inline RegisteredPlayer RegisterPlayer(services::Server& server, const std::string& name) {
    httplib::Client http(server.Url().substr(0, server.Url().size() - 1));
    const engine::Json request = engine::Json::Object{
        {"player", engine::Json::Object{{"user_id", "u" + name}, {"name", name}, {"country_code", "DE"}}}};
    const auto answer = http.Post("/pvp/players", request.Dump(), "application/json");
    if (!answer || answer->status != 201) {
        return {};
    }
    const engine::Json player = engine::Json::Parse(answer->body)["player"];
    return {player["id"].AsString(), player["public_id"].AsString()};
}

/// The game server's address, to which a player's id is added: the socket port's root.
inline std::string GameServerUrl(services::Server& server) {
    std::string url = server.GameSettings()["matchmakingUrl"].AsString();
    return url.erase(url.rfind("arena/"));
}

/// The id of the online match that the matchmaking makes of those players' searches, each at a gear rating of 300;
/// empty when none comes within a few seconds. The game server takes only the players a match was made for.
inline std::string MadeOnlineMatch(services::Server& server, const std::vector<std::string>& ids) {
    std::mutex lock;
    std::condition_variable heard;
    std::vector<std::string> found;
    std::vector<std::unique_ptr<engine::WebSocket>> searches;
    for (const std::string& id : ids) {
        auto& search = searches.emplace_back(
            std::make_unique<engine::WebSocket>(server.GameSettings()["matchmakingUrl"].AsString() + id));
        search->OnMessage([&](const std::string& text) {
            const engine::Json frame = engine::Json::Parse(text);
            if (frame["type"].IsString() && frame["type"].AsString() == "arena_matchmaking.matchFound") {
                const std::scoped_lock held(lock);
                found.push_back(frame["args"]["matchId"].AsString());
                heard.notify_all();
            }
        });
        if (!search->Connect()) {
            return "";
        }
        search->SendAsync(engine::Json(engine::Json::Object{{"route", "arena_matchmaking.searchArenaMatch"},
                                                            {"args", engine::Json::Object{{"rg", "300"}}}})
                              .Dump());
    }
    std::unique_lock held(lock);
    heard.wait_for(held, std::chrono::seconds(5), [&] { return found.size() == ids.size(); });
    const std::string match = found.size() == ids.size() ? found.front() : "";
    held.unlock();
    for (const auto& search : searches) {
        search->Close(1000, "Match found successfully.");
    }
    return match;
}

}  // namespace quorrel::Game::Multiplayer
