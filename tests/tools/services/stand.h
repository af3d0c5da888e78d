#pragma once

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/temporary_folder.h"
#include "engine/base/text.h"
#include "services/server.h"

namespace support {

constexpr const char* Banners = R"({"bundleId": "com.test", "banners": [
    {"id": "first", "Action": 3, "Item": {"ID": "gems", "Amount": 500}},
    {"id": "second", "Action": 0, "Screen": "Map", "ImgURL": "picture.png"}
]})";

constexpr const char* ArenaOpponents = R"({"opponentsPerMatch": 2, "opponents": [
    {"name": "Ann", "gear_rating": 300, "weapon_damage": 40, "current_weapon": "w1", "rank": 5, "current_patent": 2,
     "gear_set": null, "country_code": "DE"},
    {"name": "Bo", "gear_rating": 310, "weapon_damage": 50, "current_weapon": "w2", "rank": 6, "current_patent": 3,
     "gear_set": {"1": "g1"}, "country_code": "CN"}
]})";

/// The arena's spawn spots, as the game server reads them.
constexpr const char* ArenaSpawnFile = "Game/Multiplayer/PvpArenaLevels/spawnPointsData.txt";
constexpr const char* ArenaSpawnPoints = R"([{"point": {"position": {"x": -6.5, "y": 0.15, "z": -35.5}, "index": 0}},
    {"point": {"position": {"x": 17, "y": 0.15, "z": 17}, "index": 1}}])";

/// A content folder of its own, a data folder and a server on both, for as long as it lives.
struct Stand {
    explicit Stand(std::string banners = Banners) {
        Write("config/RemoteOffer.json", R"({"Enabled": true})");
        Write("config/News.json", R"({"Text": "hello"})");
        Write("offers/banners.json", std::move(banners));
        Write("arena/opponents.json", ArenaOpponents);
        Write(ArenaSpawnFile, ArenaSpawnPoints);
        Write("pvp/tiers.json", R"({"tiers": [{"first": 1, "last": 1}, {"first": 2}]})");
        Write("tournament/rank_tiers.json",
              R"({"tiers": [{"first": 1, "last": 1}, {"first": 2, "last": 3}, {"first": 4}]})");
        engine::WriteFileAtomically(pictures.Path() / "picture.png", "not really a picture");
    }

    void Write(const std::string& file, std::string text) {
        std::filesystem::create_directories((content.Path() / file).parent_path());
        engine::WriteFileAtomically(content.Path() / file, text);
    }

    /// Starts the server, or starts it again on the same folders, at `now`.
    services::Server& Start() {
        client.reset();
        server.reset();
        server.emplace(services::ServerOptions{.dataFolder = data.Path(),
                                               .contentFolder = content.Path(),
                                               .picturesFolder = pictures.Path(),
                                               .bundlesFolder = bundles.Path(),
                                               .now = now,
                                               .everyBanner = everyBanner});
        client.emplace(server->Url().substr(0, server->Url().size() - 1));
        return *server;
    }

    httplib::Result Get(const std::string& path) { return client->Get(path); }
    httplib::Result Finish(const std::string& id, const std::string& outcome, const std::string& user = "u1") {
        return client->Post("/offers/" + id + "/" + outcome, "userid=" + user, "application/x-www-form-urlencoded");
    }
    std::vector<std::string> ListedIds(const std::string& user = "u1") {
        std::vector<std::string> ids;
        const engine::Json list = engine::Json::Parse(Get("/offers?userid=" + user + "&bundleid=com.test")->body);
        for (const engine::Json& banner : list.AsArray()) {
            ids.push_back(banner["id"].AsString());
        }
        return ids;
    }

    engine::DateTime now = services::ServerOptions{}.now;
    /// Most tests follow one banner's claims and ignores, whatever the day's choice would be.
    bool everyBanner = true;
    engine::TemporaryFolder content;
    engine::TemporaryFolder pictures;
    engine::TemporaryFolder bundles;
    engine::TemporaryFolder data;
    std::optional<services::Server> server;
    std::optional<httplib::Client> client;
};

/// A stand whose calls go to the routes of one service, below "/<service>/", each answered with its status and the
/// body read as JSON (null when empty).
struct ServiceStand : Stand {
    ServiceStand(const std::string& service, engine::DateTime start) : _routes("/" + service + "/") { now = start; }

    std::pair<int, engine::Json> Post(const std::string& path, const std::string& body) {
        return Answer(client->Post(_routes + path, body, "application/json"));
    }
    std::pair<int, engine::Json> Put(const std::string& path, const std::string& body) {
        return Answer(client->Put(_routes + path, body, "application/json"));
    }
    std::pair<int, engine::Json> Get(const std::string& path) { return Answer(client->Get(_routes + path)); }
    std::pair<int, engine::Json> Delete(const std::string& path) { return Answer(client->Delete(_routes + path)); }

    /// Renames the player of `user`, registered as "Ann" under `id`, to names that the game's name popup could not
    /// have given, which are refused and leave his name as it was, then to names that it could, which are taken.
    void ExpectRenamesByTheGamesRules(const std::string& id, const std::string& user) {
        const auto named = [&] {
            return Post("players", R"({"player": {"user_id": ")" + user + R"(", "name": "x"}})")
                .second["player"]["name"]
                .AsString();
        };
        for (const std::string& name :
             {std::string("\u200b\u200b\u200b"), std::string("\u202eNight"), std::string("ab"),
              std::string("Ni\x01ght"), std::string("Night\0Hawk", 10), std::string("Night\xffHawk"),
              std::string(" Night "), std::string(21, 'a'), std::string(200, 'a')}) {
            // What is no UTF-8 goes as the bytes themselves, which JSON has no escape for.
            const std::string body =
                engine::IsValidUtf8(name)
                    ? engine::Json(engine::Json::Object{{"player", engine::Json::Object{{"name", name}}}}).Dump()
                    : R"({"player": {"name": ")" + name + R"("}})";
            EXPECT_EQ(Put("players/" + id, body).first, 400) << testing::PrintToString(name.substr(0, 24));
        }
        EXPECT_EQ(named(), "Ann");
        EXPECT_EQ(Put("players/" + id, R"({"player": {"name": "夜鹰一二三四五六七八九十一二三四五六七八"}})").first,
                  200);
        EXPECT_EQ(named(), "夜鹰一二三四五六七八九十一二三四五六七八");
    }

    /// A call's status and body, for calls outside the service's routes.
    static std::pair<int, engine::Json> Answer(const httplib::Result& result) {
        EXPECT_TRUE(result);
        if (!result) {
            return {-1, engine::Json()};
        }
        return {result->status, result->body.empty() ? engine::Json() : engine::Json::Parse(result->body)};
    }

private:
    std::string _routes;
};

}  // namespace support
