#pragma once

#include <string>

#include <httplib.h>

#include "engine/base/json.h"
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

}  // namespace quorrel::Game::Multiplayer
