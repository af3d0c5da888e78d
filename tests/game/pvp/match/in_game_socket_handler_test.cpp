/*
 * Plays a whole online match between two clients over real sockets, from the ready message to the
 * ranking, and then feeds one client odd server frames. SetUp registers both players, has the
 * matchmaking make their match and connects the sockets; the game server accepts only players who
 * took that path. What the sockets report is collected per client in a Heard, and the tests wait
 * on it with WaitUntil, since answers come at a time of their own. The last test needs no server:
 * its handler only pretends to connect.
 */
#include "game/pvp/match/game/in_game_socket_handler.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/core/main_queue_dispatcher.h"
#include "game_server_players.h"
#include "game_support/services_content.h"
#include "services/server.h"

namespace quorrel::Game::Multiplayer {
namespace {

using engine::Json;

// What one client's socket has reported so far, in order of arrival. Frames heard whole go to
// messages under their type, and the bodies of game messages go to bodies under their subtype.
struct Heard {
    std::vector<std::pair<std::string, Json>> messages;
    std::vector<std::pair<std::string, Json>> bodies;
    std::vector<MatchEndResult> results;
    std::vector<std::string> errors;

    // Searches from the newest back, so a repeated subtype gives its latest body. The pointer goes
    // into the vector and is good only until the next body is added; null means none has come yet,
    // which lets a wait use the result as its condition.
    const Json* Last(const std::string& subtype) const {
        for (auto entry = bodies.rbegin(); entry != bodies.rend(); ++entry) {
            if (entry->first == subtype) {
                return &entry->second;
            }
        }
        return nullptr;
    }
    bool HasMessage(const std::string& type) const {
        return std::ranges::any_of(messages, [&](const auto& message) { return message.first == type; });
    }
};

/// Two real clients of the game socket in one match against the game server of the services on loopback.
class InGameSocketHandlerTest : public support::LoopbackServicesTest {
protected:
    // One player's side of the match: the private id opens the socket, while the public id is the
    // one the other player sees in the messages.
    struct Client {
        engine::Ref<InGameSocketHandler> socket;
        std::string id;
        std::string publicId;
        Heard heard;
    };

    void SetUp() override {
        // The base must come first, as it starts the server that everything below talks to.
        LoopbackServicesTest::SetUp();
        // The application would have made it; socket threads reach the game only through it.
        Ovix::Core::MainQueueDispatcher::Initialize();
        const std::string url = GameServerUrl(*server);
        std::vector<RegisteredPlayer> players;
        for (const std::string name : {"Ann", "Bob"}) {
            players.push_back(RegisterPlayer(*server, name));
            ASSERT_FALSE(players.back().id.empty());
        }
        // The first match of the services.
        ASSERT_EQ(MadeOnlineMatch(*server, {players[0].id, players[1].id}), "m1");
        // The searches have sent frames of their own. searchFrames is still 0 here, so this call
        // gives the full count, which later calls subtract.
        searchFrames = FramesHeard();
        for (const RegisteredPlayer& player : players) {
            Client& client = clients.emplace_back();
            client.id = player.id;
            client.publicId = player.publicId;
            client.socket = engine::SceneObject::Create("InGameSocketHandler")->Add<ArenaGameSocketHandler>();
            client.socket->InitializeSender(url, player.id, client.publicId, "m1");
        }
        // A second loop, because the callbacks keep references into the clients: adding a client
        // could move the earlier ones in the vector and leave those references dangling. They are
        // also attached before Connect, so that nothing said on opening is missed.
        for (Client& client : clients) {
            Heard& heard = client.heard;
            client.socket->onMessageReceived.Add(
                [&heard](const std::string& type, const Json& message) { heard.messages.emplace_back(type, message); });
            client.socket->onMatchMessageReceived.Add(
                [&heard](const std::string& subtype, const Json& body) { heard.bodies.emplace_back(subtype, body); });
            client.socket->onMatchEnd.Add([&heard](MatchEndResult& result) { heard.results.push_back(result); });
            client.socket->onSocketError.Add([&heard](const std::string& code) { heard.errors.push_back(code); });
            client.socket->Connect({});
        }
        // Connect returns before the socket is open, so the tests start only once both are alive.
        ASSERT_TRUE(WaitUntil([&] { return A().socket->IsAlive() && B().socket->IsAlive(); }, 10));
    }

    Client& A() { return clients[0]; }
    // Counts the socket frames in the server's log since the searches. The log covers the whole
    // server, so frames of both clients count alike.
    size_t FramesHeard() const {
        return std::ranges::count_if(server->Requests(),
                                     [](const services::LoggedRequest& request) { return request.method == "FRAME"; }) -
               searchFrames;
    }
    Client& B() { return clients[1]; }

    // Ann shoots at Bob. The ids run s1, s2, s3 and so on, so a test can tell which shot an echo
    // belongs to; h says that the shot hit and ld carries its damage.
    void Shoot(double damage) {
        A().socket->SendGameMessage(InGameSocketHandler::GameMessages::SHOT_MSG,
                                    Json::Object{{"shot_id", "s" + std::to_string(++shots)},
                                                 {"target_public_id", B().publicId},
                                                 {"target_spawn_index", 1},
                                                 {"h", 1},
                                                 {"hs", 0},
                                                 {"ld", damage}});
    }

    size_t searchFrames = 0;
    std::vector<Client> clients;
    int shots = 0;
};

TEST_F(InGameSocketHandlerTest, TwoPlayersMeetAndTheServerJudgesTheKillAndThePlaces) {
    // Both must report ready, as the wait below expects the room to be announced to both.
    for (Client& client : clients) {
        client.socket->SendReady();
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return A().heard.HasMessage("match.roomConnected") && B().heard.HasMessage("match.roomConnected"); },
        10));
    // This reference points into the vector of messages, so it is read before the next wait, in
    // which a new message could move the storage. The same holds for the setup below.
    const Json& room = A().heard.messages.back().second;
    EXPECT_EQ(room["matchId"].AsString(), "m1");
    ASSERT_EQ(room["args"]["targets"].AsArray().size(), 1u);
    EXPECT_EQ(room["args"]["targets"].AsArray()[0]["public_id"].AsString(), B().publicId);
    EXPECT_EQ(room["args"]["targets"].AsArray()[0]["metadata"]["name"].AsString(), "Bob");

    for (Client& client : clients) {
        client.socket->SendOnLevelLoaded();
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return A().heard.HasMessage("match.levelLoaded") && B().heard.HasMessage("match.levelLoaded"); }, 10));
    const Json& setup = B().heard.messages.back().second["args"]["setup_info"];
    // Each on a spot of its own, at that spot's place in the spawn file.
    const Json& bobSpawn = setup["spawn_infos"][B().publicId];
    // With two spots the indices are 0 and 1 and must differ, so one is always 1 minus the other.
    EXPECT_EQ(setup["spawn_infos"][A().publicId]["respawn_index"].AsInteger(),
              1 - bobSpawn["respawn_index"].AsInteger());
    // The index and the position must name the same spot: index 1 has x 17 and index 0 has x -6.5.
    EXPECT_EQ(bobSpawn["spawn_position"]["x"].AsNumber(), bobSpawn["respawn_index"].AsInteger() == 1 ? 17 : -6.5);
    EXPECT_TRUE(bobSpawn["respawn_date"].IsInteger());

    // The status sent by Ann comes back to Bob under her public id, among the characters of the
    // update.
    A().socket->SendGameMessage(InGameSocketHandler::GameMessages::CHARACTER_UPDATE,
                                Json::Object{{"status", Json::Object{{"ry", 90.5}, {"aim", 0.25}}}});
    ASSERT_TRUE(WaitUntil([&] { return B().heard.Last("match.characterUpdate") != nullptr; }, 10));
    EXPECT_EQ((*B().heard.Last("match.characterUpdate"))["characters"][A().publicId]["status"]["ry"].AsNumber(), 90.5);

    // 160 and 160 of 300, the rating both searched with: the second shot kills, and both hear
    // the same scores and the respawn.
    Shoot(160);
    Shoot(160);
    ASSERT_TRUE(
        WaitUntil([&] { return A().heard.Last("match.respawnMsg") && B().heard.Last("match.respawnMsg"); }, 10));
    for (Client& client : clients) {
        const Json& shot = *client.heard.Last("match.shotMsg");
        // The latest echo is that of the killing shot, so the scores below are those after the
        // kill.
        EXPECT_EQ(shot["shot_id"].AsString(), "s2");
        EXPECT_EQ(shot["matchId"].AsString(), "m1");
        EXPECT_EQ(shot["shooter_score"]["kills"].AsInteger(), 1);
        // The game's own rules: a kill is 10, with no streak, revenge or headshot.
        EXPECT_EQ(shot["shooter_score"]["score"].AsInteger(), 10);
        EXPECT_EQ(shot["target_score"]["deaths"].AsInteger(), 1);
        EXPECT_EQ(shot["target_score"]["last_killer"].AsString(), A().publicId);
        EXPECT_EQ(shot["players_positions"][A().publicId].AsInteger(), 1);
        EXPECT_EQ((*client.heard.Last("match.respawnMsg"))["player_publicId"].AsString(), B().publicId);
    }
    // A dead player takes no damage, and a shot at someone outside the match is not echoed.
    Shoot(160);
    A().socket->SendGameMessage(InGameSocketHandler::GameMessages::SHOT_MSG,
                                Json::Object{{"shot_id", "x"}, {"target_public_id", "nobody"}, {"h", 1}, {"ld", 9}});
    ASSERT_TRUE(WaitUntil([&] { return (*A().heard.Last("match.shotMsg"))["shot_id"].AsString() == "s3"; }, 10));
    // The shot was sent with h at 1, but the server answers with 0 because its target is dead. The
    // echo is the server's verdict and not a copy of what was sent.
    EXPECT_EQ((*A().heard.Last("match.shotMsg"))["h"].AsInteger(), 0);

    // After a reconnection the server gives the whole state again.
    B().socket->SendGameMessage(InGameSocketHandler::GameMessages::RECONNECTED, Json::Object{});
    ASSERT_TRUE(WaitUntil([&] { return B().heard.Last("match.resyncState") != nullptr; }, 10));
    // Bob has not respawned yet, so his health is still 0, and the flag for it comes as text, not
    // as a boolean.
    const Json& state = (*B().heard.Last("match.resyncState"))["arena_state"][B().publicId];
    EXPECT_EQ(state["health"].AsNumber(), 0);
    EXPECT_EQ(state["spawn_info"]["is_respawning"].AsString(), "true");
    // Only the client that asked gets the state.
    EXPECT_EQ(A().heard.Last("match.resyncState"), nullptr);

    // A respawn bought brings the player back at once, before the server's own: the next shot hits.
    const size_t heard = FramesHeard();
    B().socket->SendGameMessage(InGameSocketHandler::GameMessages::RESPAWN_MSG, Json::Object{{"respawnBought", 1}});
    ASSERT_TRUE(WaitUntil([&] { return FramesHeard() > heard; }, 10));
    Shoot(100);
    ASSERT_TRUE(WaitUntil([&] { return (*A().heard.Last("match.shotMsg"))["shot_id"].AsString() == "s4"; }, 10));
    // Unlike s3, this shot keeps its hit, which shows that Bob is alive again.
    EXPECT_EQ((*A().heard.Last("match.shotMsg"))["h"].AsInteger(), 1);

    // Each client reports the end for itself and gets its own result, with its own rank.
    for (Client& client : clients) {
        client.socket->ReportMatchFinished("m1");
    }
    ASSERT_TRUE(WaitUntil([&] { return !A().heard.results.empty() && !B().heard.results.empty(); }, 10));
    EXPECT_TRUE(A().heard.results[0].success);
    EXPECT_EQ(A().heard.results[0].rank, 1);
    EXPECT_EQ(B().heard.results[0].rank, 2);
    // What the winner gains the loser gives up, so the two changes add up to zero.
    EXPECT_EQ(A().heard.results[0].scoreDelta, -B().heard.results[0].scoreDelta);
    EXPECT_TRUE(A().heard.errors.empty());
    // The winner's points move the week's ranking, once however often the end is reported.
    A().socket->ReportMatchFinished("m1");
    ASSERT_TRUE(WaitUntil([&] { return A().heard.results.size() == 2; }, 10));
    EXPECT_EQ(A().heard.results[1].scoreDelta, A().heard.results[0].scoreDelta);
    // The last character of the address, its closing slash, is cut off because the client takes
    // the host alone and the paths bring their own slash.
    httplib::Client http(server->Url().substr(0, server->Url().size() - 1));
    const auto member = http.Get("/pvp/players/" + A().id + "/rankings/global/member");
    ASSERT_TRUE(member && member->status == 200);
    // Two reports were made, yet the score equals a single change; counting both would give twice
    // that.
    EXPECT_EQ(Json::Parse(member->body)["score"].AsInteger(), A().heard.results[0].scoreDelta);
}

TEST_F(InGameSocketHandlerTest, ReadsEveryShapeOfServerFrameAndDropsWhatIsNoMessage) {
    Heard& heard = A().heard;
    size_t sent = 0;
    // One frame at a time: the failure in force when the server hears a frame is what it answers.
    const auto serve = [&](const std::string& frame) {
        // The failure set for the ready message makes the server answer it with this very text, so
        // each SendReady yields one chosen frame.
        server->Fail("match.ready", "body:" + frame);
        A().socket->SendReady();
        ++sent;
        ASSERT_TRUE(WaitUntil([&] { return FramesHeard() == sent; }, 10));
        // The log tells that the frame was heard, not that its answer is out; the pause leaves
        // time for that before the next call replaces the text.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    serve("not json");
    serve(R"({"args":{}})");
    // The body may come as text that holds JSON, as here, or as an object, as in the next frame.
    // That one has no subtype and is reported under an empty one.
    serve(R"({"type":"match.gameMessage","args":{"msg":"{\"subtype\":\"match.shotMsg\",\"matchId\":\"m1\"}"}})");
    serve(R"({"type":"match.gameMessage","args":{"msg":{"matchId":"m1"}}})");
    serve(R"({"type":"match.gameMessage","args":{"msg":"{broken"}})");
    // The code is a number here, yet it is reported as the text 42.
    serve(R"({"type":"Error","code":42})");
    serve(R"({"type":"match.arenaMatchResult","args":{"success":"False","scoreDelta":"x","matchId":"m1"}})");
    // A result without args is dropped, so only the one before it is counted below.
    serve(R"({"type":"match.arenaMatchResult"})");
    serve(R"({"type":"match.readyTimeout","matchId":"m1"})");
    // This frame was served last, so once it is heard the earlier ones have been dealt with too.
    ASSERT_TRUE(WaitUntil([&] { return heard.HasMessage("match.readyTimeout"); }, 10));

    ASSERT_EQ(heard.bodies.size(), 2u);
    EXPECT_EQ(heard.bodies[0].first, "match.shotMsg");
    EXPECT_EQ(heard.bodies[0].second["matchId"].AsString(), "m1");
    EXPECT_EQ(heard.bodies[1].first, "");
    // Each game message is heard whole first, the broken body too.
    EXPECT_EQ(heard.messages.size(), 4u);
    EXPECT_EQ(heard.errors, std::vector<std::string>{"42"});
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_FALSE(heard.results[0].success);
    // The frame gave no rank, which reads as 0.
    EXPECT_EQ(heard.results[0].rank, 0);
    EXPECT_EQ(heard.results[0].matchId, "m1");
    // None of the bad frames has closed the socket.
    EXPECT_TRUE(A().socket->IsAlive());
}

class ArenaAnalyzedGameSocketHandlerTest : public support::GameTest {};

// The handler reports a connection from within Connect, before any frame has run, while no socket
// is alive. A message sent afterwards therefore stays in the queue, as nothing is open to carry
// it.
TEST_F(ArenaAnalyzedGameSocketHandlerTest, SaysItConnectedAtOnceAndOpensNothing) {
    auto socket = engine::SceneObject::Create("InGameSocketHandler")->Add<ArenaAnalyzedGameSocketHandler>();
    socket->InitializeSender("ws://127.0.0.1:9/", "p1", "pub1", "m1");
    int connected = 0;
    int disconnected = 0;
    socket->onSocketConnected.Add([&] { ++connected; });
    socket->onSocketDisconnected.Add([&] { ++disconnected; });
    socket->Connect({});
    EXPECT_EQ(connected, 1);
    socket->SendReady();
    RunFrames(3);
    EXPECT_FALSE(socket->IsAlive());
    EXPECT_EQ(socket->QueuedMessages(), 1u);
    socket->Disconnect(false);
    EXPECT_EQ(disconnected, 1);
    // Destroyed with the game, it would say so again after these counters are gone.
    engine::DestroyImmediate(&socket->Owner());
}

}  // namespace
}  // namespace quorrel::Game::Multiplayer
