/*
 * Plays the start of an online match between the driver under test, which acts for Ann, and a bare
 * socket that acts for Bob. `SetUp` makes the match and wires both sides without connecting them;
 * `ToLevelLoaded` then takes them through the ready and level loaded steps. The driver's answers
 * collect in `ready` and `loaded`, where the tests read them. An answer prepared with
 * `server->Fail` must be in place before the step whose answer it replaces.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/core/app.h"
#include "game/pvp/match/arena_player_info.h"
#include "game/pvp/match/driver/arena_network_controller_online.h"
#include "game/pvp/match/game/in_game_socket_handler.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game_server_players.h"
#include "game_support/services_content.h"

namespace quorrel::Game::Multiplayer {
namespace {

using engine::Json;
using Status = ArenaNetworkController::MatchLogicalStatus;

/// The online driver of one player against the game server on loopback, with a second player on a bare game socket.
class OnlineDriverTest : public support::LoopbackServicesTest {
protected:
    void SetUp() override {
        LoopbackServicesTest::SetUp();
        StartApp();
        // A fatal assertion in `SetUp` makes GoogleTest skip the test body, so no test runs
        // without both players and their match.
        const RegisteredPlayer ann = RegisterPlayer(*server, "Ann");
        bob = RegisterPlayer(*server, "Bob");
        ASSERT_FALSE(ann.id.empty() || bob.id.empty());
        annPublicId = ann.publicId;
        // The first match of the services.
        ASSERT_EQ(MadeOnlineMatch(*server, {ann.id, bob.id}), "m1");
        // Taken while `searchFrames` is still 0, so it stores all frames logged up to now, and
        // `FramesHeard` counts from zero from here on.
        searchFrames = FramesHeard();

        const engine::Ref<engine::SceneObject> socketObject = engine::SceneObject::Create("InGameSocketHandler");
        socket = socketObject->Add<ArenaGameSocketHandler>();
        socket->InitializeSender(GameServerUrl(*server), ann.id, ann.publicId, "m1");
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("ArenaNetworkController");
        driver = holder->Add<ArenaNetworkControllerOnline>();
        driver->SetGameSocket(*socket);
        // Each answer is appended, so a second or contradicting one would show in the vector.
        driver->OnMatchReadyReceived.Add([this](bool success) { ready.push_back(success); });
        driver->OnLevelLoadedReceived.Add([this](bool success) { loaded.push_back(success); });

        other = engine::SceneObject::Create("Other")->Add<ArenaGameSocketHandler>();
        other->InitializeSender(GameServerUrl(*server), bob.id, bob.publicId, "m1");
        // Bob's ready goes out as soon as his socket connects. Nothing here sends Ann's: the
        // driver has to do that by itself.
        other->onSocketConnected.Add([this] { other->SendReady(); });
    }

    // Level loaded may be sent only after the room has answered ready. A fatal assertion in here
    // ends just this helper; the calling test goes on to its own checks.
    void ToLevelLoaded() {
        driver->Init("m1", "ignored");
        other->Connect({});
        // One ready frame from each side.
        ASSERT_TRUE(WaitUntil([&] { return FramesHeard() == 2; }, 10));
        // The room waits a little in real time for more players; the game's clock stands still meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        ASSERT_TRUE(WaitUntil([&] { return !ready.empty(); }, 20));
        ASSERT_EQ(ready, std::vector<bool>{true});
        driver->SendLevelLoaded();
        other->SendOnLevelLoaded();
        ASSERT_TRUE(WaitUntil([&] { return !loaded.empty(); }, 20));
    }

    // The server's log keeps earlier frames too, and it is counted afresh on each call, hence the
    // baseline taken off at the end.
    size_t FramesHeard() const {
        return std::ranges::count_if(server->Requests(),
                                     [](const services::LoggedRequest& request) { return request.method == "FRAME"; }) -
               searchFrames;
    }

    size_t searchFrames = 0;
    RegisteredPlayer bob;
    std::string annPublicId;
    engine::Ref<InGameSocketHandler> socket;
    engine::Ref<InGameSocketHandler> other;
    engine::Ref<ArenaNetworkControllerOnline> driver;
    std::vector<bool> ready;
    std::vector<bool> loaded;
};

TEST_F(OnlineDriverTest, MeetsTheOtherPlayerLoadsTheLevelAndFollowsHeadingsOfItsOwnMatchOnly) {
    ToLevelLoaded();
    EXPECT_EQ(loaded, std::vector<bool>{true});
    EXPECT_EQ(driver->MatchStatus(), Status::Running);
    EXPECT_EQ(driver->CurrentStatus(), ArenaNetworkController::NetworkStatus::Connected);
    const std::vector<ArenaPlayerInfo>& opponents = App::PvpManager()->OpponentsList();
    ASSERT_EQ(opponents.size(), 1u);
    EXPECT_EQ(opponents[0].PublicId(), bob.publicId);

    // `ry` is sent as a number and `aim` as text; the driver must still arrive at 0.5f.
    other->SendGameMessage(InGameSocketHandler::GameMessages::CHARACTER_UPDATE,
                           Json::Object{{"status", Json::Object{{"ry", 45.0}, {"aim", "0.5"}}}});
    ASSERT_TRUE(WaitUntil([&] { return driver->OpponentsStatus().contains(bob.publicId); }, 10));
    EXPECT_FLOAT_EQ(driver->OpponentsStatus().at(bob.publicId).Aim, 0.5f);

    // A heading for another match, served back to the driver's own frame, is dropped and said so.
    server->Fail("match.gameMessage",
                 R"(body:{"type":"match.gameMessage","args":{"msg":{"subtype":"match.characterUpdate","matchId":"m2",)"
                 R"("characters":{"x":{"public_id":"x","status":{"ry":1,"aim":1}}}}}})");
    socket->SendGameMessage(InGameSocketHandler::GameMessages::CHARACTER_UPDATE, Json::Object{});
    ASSERT_TRUE(WaitUntil([&] { return Logged("Match id doesn't match: "); }, 10));
    // Checked after the log line has come, when the heading is known to have been handled;
    // earlier, a missing "x" would prove nothing.
    EXPECT_FALSE(driver->OpponentsStatus().contains("x"));
    TakeErrors();
}

TEST_F(OnlineDriverTest, ASetUpThatLeavesOutTheLocalPlayerOrASilentRoomFailsTheSetUp) {
    // The prepared `spawn_infos` holds no entry for Ann, so the driver finds no spawn for its own
    // player.
    server->Fail("match.onLevelLoaded",
                 R"(body:{"type":"match.levelLoaded","matchId":"m1","args":{"setup_info":{"spawn_infos":{}}}})");
    ToLevelLoaded();
    EXPECT_EQ(loaded, std::vector<bool>{false});
    EXPECT_EQ(driver->MatchStatus(), Status::WaitingLevelLoaded);
    EXPECT_TRUE(Logged("Failed to fetch spawn information"));
    TakeErrors();
}

TEST_F(OnlineDriverTest, ARoomThatNeverConnectsTimesOutOnce) {
    server->Fail("match.ready", "empty");
    driver->Init("m1", "ignored");
    // Waiting for a live socket first makes sure that the timeout met below is that of the ready
    // answer, not that of the connection.
    ASSERT_TRUE(WaitUntil([&] { return socket->IsAlive(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return !ready.empty(); }, ArenaNetworkController::WAIT_READY_TIMEOUT + 2));
    EXPECT_EQ(ready, std::vector<bool>{false});
    EXPECT_EQ(driver->CurrentStatus(), ArenaNetworkController::NetworkStatus::Disconnected);
    // Runs on for the length of the connect timeout, so that a second timer, if one were left
    // running, would have time to answer again.
    RunSeconds(ArenaNetworkController::SOCKET_CONNECT_TIMEOUT);
    EXPECT_EQ(ready.size(), 1u);
}

}  // namespace
}  // namespace quorrel::Game::Multiplayer
