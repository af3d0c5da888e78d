/*
 * Reports results of simulated matches over the result socket and checks when a report leaves, how
 * its answer comes back and what happens when none does. Reports go into a queue that is emptied
 * only while the socket is open, one message a frame; answers raise onMatchEnd, and silence raises
 * onSendResultTimeout. SetUp has the matchmaking make the matches m1 to m3 first, as only a match
 * that was made has a result. The last test reads results from JSON alone.
 */
#include "game/pvp/match/match_socket_handler.h"

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/scene_object.h"
#include "game_support/services_content.h"
#include "made_match.h"
#include "services/server.h"

namespace quorrel::Game::Multiplayer {
namespace {

/// The result socket of a simulated match against the services on loopback.
class MatchSocketHandlerTest : public support::LoopbackServicesTest {
protected:
    void SetUp() override {
        LoopbackServicesTest::SetUp();
        // The matches m1 to m3, each of the player and one opponent, which the reports name.
        for (int match = 1; match <= 3; ++match) {
            ASSERT_EQ(support::MadeArenaMatch(MatchmakingUrl(), "p1"), "m" + std::to_string(match));
        }
        // Taken after the three searches, so that their frames are left out and FramesHeard starts
        // from 0 in each test.
        searchFrames = FramesHeard();
        handler = engine::SceneObject::Create("MatchSocketHandler")->Add<MatchSocketHandler>();
        handler->InitializeSender(MatchmakingUrl(), "p1", "pub1", "m1");
        handler->onMatchEnd.Add([this](MatchEndResult& result) { results.push_back(result); });
        handler->onSendResultTimeout.Add([this] { ++timeouts; });
    }

    // While SetUp runs, searchFrames is 0 and this gives the whole count; from then on it gives
    // only the frames of the result socket.
    size_t FramesHeard() const {
        size_t frames = 0;
        for (const services::LoggedRequest& request : server->Requests()) {
            frames += request.method == "FRAME" ? 1 : 0;
        }
        return frames - searchFrames;
    }

    size_t searchFrames = 0;
    engine::Ref<MatchSocketHandler> handler;
    std::vector<MatchEndResult> results;
    int timeouts = 0;
};

TEST_F(MatchSocketHandlerTest, AReportQueuedBeforeTheOpenLeavesOnceOpenAndItsResultArrives) {
    handler->SendArenaResult("m1", 2, 2);
    // However soon the socket opens, nothing leaves before it does.
    EXPECT_EQ(handler->QueuedMessages(), 1u);
    handler->Connect({});
    ASSERT_TRUE(WaitUntil([&] { return !results.empty(); }, 10));
    EXPECT_EQ(handler->QueuedMessages(), 0u);
    EXPECT_EQ(FramesHeard(), 1u);
    EXPECT_TRUE(results[0].success);
    // The rank is the 2 that was reported, and a lost match takes points off, here 6.
    EXPECT_EQ(results[0].rank, 2);
    EXPECT_EQ(results[0].scoreDelta, -6);
    EXPECT_EQ(results[0].matchId, "m1");
    EXPECT_TRUE(handler->IsAlive());
    EXPECT_EQ(timeouts, 0);
}

TEST_F(MatchSocketHandlerTest, SendsQueuedMessagesInOrderOneAtATime) {
    handler->Connect({});
    // The socket is opened before anything is queued, so the queue is drained by the frames the
    // test runs and not by the opening.
    ASSERT_TRUE(WaitUntil([&] { return handler->IsAlive(); }, 10));
    for (int match = 1; match <= 3; ++match) {
        handler->SendArenaResult("m" + std::to_string(match), 1, 2);
    }
    // One frame sends one of the three reports, which leaves two.
    RunFrames(1);
    EXPECT_EQ(handler->QueuedMessages(), 2u);
    ASSERT_TRUE(WaitUntil([&] { return results.size() == 3; }, 10));
    EXPECT_EQ(results[0].matchId, "m1");
    EXPECT_EQ(results[2].matchId, "m3");
    EXPECT_EQ(FramesHeard(), 3u);
}

TEST_F(MatchSocketHandlerTest, AnUnansweredReportTimesOutAndALateOrForeignAnswerIsHandledAsItShould) {
    // The server hears the report but gives no result for it, so only the timeout can end the
    // wait.
    server->Fail("match.reportArenaResult", "empty");
    handler->Connect({});
    ASSERT_TRUE(WaitUntil([&] { return handler->IsAlive(); }, 10));
    handler->SendArenaResult("m1", 1, 2);
    ASSERT_TRUE(WaitUntil([&] { return timeouts == 1; }, 20));
    // A timeout is reported by its own event and makes up no failed result.
    EXPECT_TRUE(results.empty());

    // An answer of the online prefix is not this socket's; one that comes late still counts.
    server->Fail("match.reportArenaResult",
                 R"(body:{"type":"arena_matchmaking.arenaMatchResult","args":{"success":true,"rank":1}})");
    handler->SendArenaResult("m2", 1, 2);
    // The first report is in the count as well, so 2 means that this one has arrived. The frames
    // run next give its answer time to be read and ignored.
    ASSERT_TRUE(WaitUntil([&] { return FramesHeard() == 2; }, 10));
    RunFrames(60);
    EXPECT_TRUE(results.empty());
    // The answer is now held back for longer than the handler waits, so the timeout comes first
    // and the result after it.
    server->Fail("match.reportArenaResult", "stall:8");
    handler->SendArenaResult("m3", 1, 2);
    ASSERT_TRUE(WaitUntil([&] { return timeouts == 2; }, 20));
    ASSERT_TRUE(WaitUntil([&] { return !results.empty(); }, 20));
    // The list was empty until now, so this first result belongs to the late answer and not to one
    // of the earlier reports.
    EXPECT_EQ(results[0].matchId, "m3");
}

TEST_F(MatchSocketHandlerTest, ARefusedSocketSaysItIsGone) {
    // After the searches, the services take the socket for a result's.
    server->Fail("match.open", "503");
    int disconnections = 0;
    // The opening is refused after Connect has returned, so the failure shows up as a
    // disconnection event while the frames run.
    handler->onSocketDisconnected.Add([&] { ++disconnections; });
    handler->Connect({});
    ASSERT_TRUE(WaitUntil([&] { return disconnections == 1; }, 10));
    EXPECT_FALSE(handler->IsAlive());
    // Disconnecting a handler whose socket never opened must do no harm.
    handler->Disconnect(false);
}

TEST(MatchEndResult, ReadsEachMemberThroughItsTextForm) {
    using engine::Json;
    const MatchEndResult typed = MatchEndResult::FromArgs(
        Json::Object{{"matchId", "m1"}, {"score", 3}, {"success", true}, {"rank", 2}, {"scoreDelta", -6}});
    EXPECT_EQ(typed.matchId, "m1");
    EXPECT_EQ(typed.score, 3);
    EXPECT_TRUE(typed.success);
    EXPECT_EQ(typed.rank, 2);
    EXPECT_EQ(typed.scoreDelta, -6);
    // Text that is no number reads as 0, while "12" reads as 12. The word for success counts in
    // any case: "False" is false, and "TRUE" below is true.
    const MatchEndResult texts =
        MatchEndResult::FromArgs(Json::Object{{"success", "False"}, {"rank", "x"}, {"scoreDelta", "12"}});
    EXPECT_FALSE(texts.success);
    EXPECT_EQ(texts.rank, 0);
    EXPECT_EQ(texts.scoreDelta, 12);
    EXPECT_TRUE(MatchEndResult::FromArgs(Json::Object{{"success", "TRUE"}}).success);
}

}  // namespace
}  // namespace quorrel::Game::Multiplayer
