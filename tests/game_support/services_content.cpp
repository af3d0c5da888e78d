/*
 * Runs the game's services on small content files written for the test, and reads a player's score
 * back over HTTP. The content is on disk before the server is created with that folder.
 */
#include "game_support/services_content.h"

#include <utility>

#include <httplib.h>

#include "engine/base/files.h"
#include "engine/base/json.h"

namespace support {

void WriteServicesContent(const std::filesystem::path& root) {
    for (const auto& [file, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"offers/banners.json", R"({"bundleId": "b", "banners": []})"},
             {"tournament/rank_tiers.json", R"({"tiers": [{"first": 1}]})"},
             {"pvp/tiers.json", R"({"tiers": [{"first": 1}]})"},
             {"arena/opponents.json",
              R"({"opponentsPerMatch": 1, "opponents": [{"name": "Ann", "gear_rating": 300, "weapon_damage": 40,
                  "current_weapon": "e8d4136b", "rank": 5, "current_patent": 2, "gear_set": null,
                  "country_code": "DE"}]})"},
             {"Game/Multiplayer/PvpArenaLevels/spawnPointsData.txt",
              R"([{"point": {"position": {"x": -6.5, "y": 0.15, "z": -35.5}, "index": 0}},
                  {"point": {"position": {"x": 17, "y": 0.15, "z": 17}, "index": 1}}])"}}) {
        // The files lie in nested folders, which a new root does not have yet.
        std::filesystem::create_directories((root / file).parent_path());
        engine::WriteFileAtomically(root / file, text);
    }
}

LoopbackServices::LoopbackServices() {
    WriteServicesContent(content.Path());
    server.emplace(services::ServerOptions{
        .dataFolder = data.Path(), .contentFolder = content.Path(), .picturesFolder = data.Path()});
}

std::string LoopbackServicesTest::MatchmakingUrl() const {
    return server->GameSettings()["matchmakingUrl"].AsString();
}

int64_t TournamentServiceScore(const services::Server& server, const std::string& id) {
    // The URL's last character, its closing slash, is cut off, since the client takes only scheme,
    // host and port and the path below brings its own slash.
    httplib::Client client(server.Url().substr(0, server.Url().size() - 1));
    const auto answer = client.Get("/tournament/players/" + id + "/rank");
    if (!answer || answer->status != 200) {
        // 0 stands for no answer, for a status other than 200 and, at the end, for no matching
        // row, so it can't be told from a real score of 0.
        return 0;
    }
    const engine::Json body = engine::Json::Parse(answer->body);
    for (const engine::Json& row : body["neighbours"].AsArray()) {
        // The score is taken from the first neighbour with the player's own rank: for a player
        // ranked 3, the first row of rank 3.
        if (row["rank"] == body["player"]["rank"]) {
            return row["score"].AsInteger();
        }
    }
    return 0;
}

}  // namespace support
