#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "socket_player.h"
#include "stand.h"

namespace {

using engine::Json;
using support::Player;
using support::Stand;
using namespace std::chrono_literals;

/// The server's wait before a dead player is back, and a little more.
constexpr auto RespawnWait = 5500ms;
/// The server's grace for a lost connection, and a little more.
constexpr auto LeaveWait = 23s;

/// Two registered players, each on a connection of their own to the game server, who meet in one match that the
/// matchmaking made for them, both at a gear rating of 300.
class GameServerTest : public testing::Test {
protected:
    void SetUp() override {
        server = &stand.Start();
        for (const std::string name : {"Ann", "Bob"}) {
            const auto answer = stand.client->Post(
                "/pvp/players", R"({"player":{"user_id":"u)" + name + R"(","name":")" + name + R"("}})",
                "application/json");
            ASSERT_TRUE(answer && answer->status == 201);
            const Json player = Json::Parse(answer->body)["player"];
            ids.push_back(player["id"].AsString());
            publicIds.push_back(player["public_id"].AsString());
        }
        Meet({300, 300});
        ann = Connect(0);
        bob = Connect(1);
        ASSERT_TRUE(ann && bob);
    }

    /// The two search with those gear ratings, which makes their match.
    void Meet(const std::vector<int>& ratings) {
        std::vector<std::unique_ptr<Player>> searches;
        for (size_t player = 0; player < ids.size(); ++player) {
            searches.push_back(std::make_unique<Player>(*server, ids[player]));
            ASSERT_TRUE(searches.back()->Connect());
            searches.back()->Send(Json::Object{
                {"route", "arena_matchmaking.searchArenaMatch"},
                {"args", Json::Object{{"rg", std::to_string(ratings[player])}, {"cw", "w1"}, {"wd", "40"}}}});
        }
        for (const auto& search : searches) {
            const Json found = Awaited(*search, "arena_matchmaking.matchFound");
            ASSERT_FALSE(found.IsNull());
            matchId = found["args"]["matchId"].AsString();
        }
    }

    /// A new connection of that player.
    std::unique_ptr<Player> Connect(size_t player) {
        std::string url = server->GameSettings()["matchmakingUrl"].AsString();
        auto connection = std::make_unique<Player>(url.erase(url.rfind("arena/")) + ids[player]);
        return connection->Connect() ? std::move(connection) : nullptr;
    }

    void Send(Player& player, const std::string& route, Json args = Json::Object{}) const {
        args.Set("matchId", matchId);
        player.Send(Json::Object{{"route", route}, {"args", std::move(args)}});
    }

    void SendMessage(Player& player, Json msg) const {
        Send(player, "match.gameMessage", Json::Object{{"msg", std::move(msg)}});
    }

    void Shoot(Player& shooter, size_t target, double damage) {
        SendMessage(shooter, Json::Object{{"subtype", "match.shotMsg"},
                                          {"shot_id", "s" + std::to_string(++shots)},
                                          {"target_public_id", publicIds[target]},
                                          {"h", 1},
                                          {"hs", 0},
                                          {"ld", damage}});
    }

    /// The next frame whose type, or whose game message's subtype, is `kind`, passing over the others; null if none
    /// comes within the wait.
    static Json Awaited(Player& player, std::string_view kind, std::chrono::milliseconds wait = Player::Patience) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string text = player.Next(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (text.empty()) {
                break;
            }
            if (text.starts_with("closed")) {
                continue;
            }
            Json frame = Json::Parse(text);
            const Json& body = frame["args"]["msg"];
            if ((frame["type"].IsString() && frame["type"].AsString() == kind) ||
                (body["subtype"].IsString() && body["subtype"].AsString() == kind)) {
                return frame;
            }
        }
        return {};
    }

    void ToLevel() {
        Send(*ann, "match.ready");
        Send(*bob, "match.ready");
        ASSERT_FALSE(Awaited(*ann, "match.roomConnected").IsNull());
        ASSERT_FALSE(Awaited(*bob, "match.roomConnected").IsNull());
        Send(*ann, "match.onLevelLoaded");
        Send(*bob, "match.onLevelLoaded");
        ASSERT_FALSE(Awaited(*ann, "match.levelLoaded").IsNull());
        ASSERT_FALSE(Awaited(*bob, "match.levelLoaded").IsNull());
    }

    /// Whether the server has heard that many frames within the wait.
    bool FramesHeard(size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + Player::Patience;
        while (static_cast<size_t>(std::ranges::count(server->Requests(), "FRAME", &services::LoggedRequest::method)) <
               count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    /// A player's state as the server gives it to him after a reconnection.
    Json StateOf(Player& player, size_t index) {
        SendMessage(player, Json::Object{{"subtype", "match.reconnected"}});
        return Awaited(player, "match.resyncState")["args"]["msg"]["arena_state"][publicIds[index]];
    }
    Json BobsState() { return StateOf(*bob, 1); }

    Stand stand;
    services::Server* server = nullptr;
    std::vector<std::string> ids;
    std::vector<std::string> publicIds;
    std::string matchId;
    std::unique_ptr<Player> ann;
    std::unique_ptr<Player> bob;
    int shots = 0;
};

TEST_F(GameServerTest, AKilledPlayerIsBackInTimeThoughTheShootersConnectionEndsMeanwhile) {
    ToLevel();
    // 160 and 160 of his 300: the second shot kills.
    Shoot(*ann, 1, 160);
    Shoot(*ann, 1, 160);
    ASSERT_FALSE(Awaited(*bob, "match.respawnMsg").IsNull());
    ann->Socket().Close();
    ann.reset();

    std::this_thread::sleep_for(RespawnWait);
    const Json state = BobsState();
    EXPECT_EQ(state["health"].AsNumber(), 300);
    EXPECT_EQ(state["spawn_info"]["is_respawning"].AsString(), "false");
    EXPECT_EQ(state["score_info"]["deaths"].AsInteger(), 1);

    // Ann, back on a new connection, hits him again.
    ann = Connect(0);
    ASSERT_TRUE(ann);
    Shoot(*ann, 1, 100);
    const Json shot = Awaited(*ann, "match.shotMsg");
    EXPECT_EQ(shot["args"]["msg"]["shot_id"].AsString(), "s3");
    EXPECT_EQ(shot["args"]["msg"]["h"].AsInteger(), 1);
}

TEST_F(GameServerTest, APlayerWhoBoughtTheRespawnAndIsKilledAgainWaitsTheWholeWaitOfTheSecondDeath) {
    ToLevel();
    Shoot(*ann, 1, 300);
    ASSERT_FALSE(Awaited(*bob, "match.respawnMsg").IsNull());
    SendMessage(*bob, Json::Object{{"subtype", "match.respawnMsg"}, {"respawnBought", 1}});
    std::this_thread::sleep_for(2s);
    Shoot(*ann, 1, 300);
    ASSERT_FALSE(Awaited(*bob, "match.respawnMsg").IsNull());

    // The first death's wait is over; the second's is not.
    std::this_thread::sleep_for(RespawnWait - 2s);
    Json state = BobsState();
    EXPECT_EQ(state["score_info"]["deaths"].AsInteger(), 2);
    EXPECT_EQ(state["spawn_info"]["is_respawning"].AsString(), "true");
    EXPECT_EQ(state["health"].AsNumber(), 0);

    std::this_thread::sleep_for(2s);
    state = BobsState();
    EXPECT_EQ(state["spawn_info"]["is_respawning"].AsString(), "false");
    EXPECT_EQ(state["health"].AsNumber(), 300);
}

TEST_F(GameServerTest, EqualScoresShareTheirPlaceAndMoveNoPointsWhoeverJoinedFirst) {
    ToLevel();
    for (Player* player : {ann.get(), bob.get()}) {
        Send(*player, "match.reportMatchEnd");
        const Json result = Awaited(*player, "match.arenaMatchResult")["args"];
        EXPECT_EQ(result["rank"].AsInteger(), 1);
        EXPECT_EQ(result["scoreDelta"].AsInteger(), 0);
    }
}

TEST_F(GameServerTest, AKillPlacesTheKillerFirstAndMovesThePointsOfBothPlaces) {
    ToLevel();
    // Bob joined second.
    Shoot(*bob, 0, 300);
    ASSERT_FALSE(Awaited(*ann, "match.respawnMsg").IsNull());
    for (const auto& [player, rank, delta] : {std::tuple{bob.get(), 1, 6}, std::tuple{ann.get(), 2, -6}}) {
        Send(*player, "match.reportMatchEnd");
        const Json result = Awaited(*player, "match.arenaMatchResult")["args"];
        EXPECT_EQ(result["rank"].AsInteger(), rank);
        EXPECT_EQ(result["scoreDelta"].AsInteger(), delta);
    }
}

TEST_F(GameServerTest, ASecondConnectionOfAPlayerTakesHisSeatOnlyOnceHisFirstHasEnded) {
    ToLevel();
    std::unique_ptr<Player> second = Connect(1);
    ASSERT_TRUE(second);
    // Each frame a game speaks, from a second connection of Bob's while his first is open: none of them is his.
    const struct {
        std::string route;
        Json msg;
    } frames[] = {
        {"match.ready", Json()},
        {"match.onLevelLoaded", Json()},
        {"match.gameMessage", Json::Object{{"subtype", "match.reconnected"}}},
        {"match.gameMessage",
         Json::Object{{"subtype", "match.characterUpdate"}, {"status", Json::Object{{"ry", 90.0}, {"aim", 1.0}}}}},
        {"match.gameMessage", Json::Object{{"subtype", "match.shotMsg"},
                                           {"shot_id", "intruder"},
                                           {"target_public_id", publicIds[0]},
                                           {"h", 1},
                                           {"hs", 1},
                                           {"ld", 1000}}},
        {"match.gameMessage", Json::Object{{"subtype", "match.respawnMsg"}, {"respawnBought", 1}}},
        {"match.reportMatchEnd", Json()},
    };
    for (const auto& [route, msg] : frames) {
        Send(*second, route, msg.IsNull() ? Json::Object{} : Json::Object{{"msg", msg}});
    }
    ASSERT_TRUE(FramesHeard(4 + std::size(frames)));
    EXPECT_EQ(second->Next(1s), "");
    EXPECT_EQ(StateOf(*ann, 0)["health"].AsNumber(), 300);

    // Bob plays on and is killed: his result is of his match, not of the second connection's report.
    Shoot(*ann, 1, 300);
    ASSERT_FALSE(Awaited(*bob, "match.respawnMsg").IsNull());
    Send(*bob, "match.reportMatchEnd");
    const Json result = Awaited(*bob, "match.arenaMatchResult")["args"];
    EXPECT_EQ(result["rank"].AsInteger(), 2);
    EXPECT_EQ(result["scoreDelta"].AsInteger(), -6);

    // Once his first connection has ended, the second is his reconnection.
    bob->Socket().Close();
    bob = std::move(second);
    EXPECT_EQ(BobsState()["score_info"]["deaths"].AsInteger(), 1);
}

TEST_F(GameServerTest, APlayerWhoIsNotBackWithinTheGraceHasLeftThoughTheOthersConnectionEndedMeanwhile) {
    ToLevel();
    ann->Socket().Close();
    ann.reset();
    // Bob's connection is cut too, and he is back at once.
    bob->Socket().Close();
    bob = Connect(1);
    ASSERT_TRUE(bob);
    EXPECT_EQ(BobsState()["health"].AsNumber(), 300);

    const Json result = Awaited(*bob, "match.arenaMatchResult", LeaveWait);
    ASSERT_FALSE(result.IsNull());
    EXPECT_EQ(result["args"]["matchId"].AsString(), matchId);
    EXPECT_TRUE(result["args"]["success"].AsBool());
}

TEST_F(GameServerTest, ARoomOpensThoughItsSecondPlayersConnectionEndsWhileItGathers) {
    // Bob second, so that the room's wait begins with him.
    Send(*ann, "match.ready");
    ASSERT_TRUE(FramesHeard(1));
    Send(*bob, "match.ready");
    ASSERT_TRUE(FramesHeard(2));
    bob->Socket().Close();
    const Json room = Awaited(*ann, "match.roomConnected");
    ASSERT_FALSE(room.IsNull());
    EXPECT_EQ(room["args"]["targets"].AsArray().at(0)["public_id"].AsString(), publicIds[1]);
}

}  // namespace

TEST_F(GameServerTest, EachPlayerIsShownToTheOtherAtHisOwnGearRatingAndDiesAtTheHealthTheGameGivesIt) {
    Meet({144, 420});
    Send(*ann, "match.ready");
    Send(*bob, "match.ready");
    const auto shown = [&](Player& player) {
        return Awaited(player, "match.roomConnected")["args"]["targets"]
            .AsArray()
            .at(0)["metadata"]["gear_rating"]
            .AsInteger();
    };
    EXPECT_EQ(shown(*ann), 420);
    EXPECT_EQ(shown(*bob), 144);
    Send(*ann, "match.onLevelLoaded");
    Send(*bob, "match.onLevelLoaded");
    ASSERT_FALSE(Awaited(*bob, "match.levelLoaded").IsNull());

    // Bob's 420 hit points, as Ann's game gives them him: 419 leave him standing, one more kills. Ann's 144 are below
    // a player's least health, 300, which every game gives her.
    Shoot(*bob, 0, 144);
    ASSERT_FALSE(Awaited(*bob, "match.shotMsg").IsNull());
    EXPECT_EQ(StateOf(*ann, 0)["health"].AsNumber(), 156);
    Shoot(*ann, 1, 419);
    ASSERT_FALSE(Awaited(*ann, "match.shotMsg").IsNull());
    EXPECT_EQ(BobsState()["health"].AsNumber(), 1);
    Shoot(*ann, 1, 1);
    ASSERT_FALSE(Awaited(*bob, "match.respawnMsg").IsNull());
    std::this_thread::sleep_for(RespawnWait);
    EXPECT_EQ(BobsState()["health"].AsNumber(), 420);
}

TEST_F(GameServerTest, RefusesAPlayerTheMatchWasNotMadeFor) {
    matchId = "m99";
    Send(*ann, "match.ready");
    const Json refusal = Awaited(*ann, "Error");
    ASSERT_FALSE(refusal.IsNull());
    EXPECT_EQ(refusal["code"].AsString(), "unknown_match");
}
