/*
 * Searches for matches through the matchmaking, first simulated ones and then online ones, and
 * checks how the raw match data is read. JoinQueue opens the socket, and the join itself is sent
 * after a delay; from then on the type of each frame moves the state and raises the events the
 * tests count. A search ends in a match, a cancellation or a timeout, and its state then returns
 * to NotRunning. MatchResult is tested on its own, from JSON, with a flag that tells online
 * matches from simulated ones.
 */
#include "game/pvp/match/matchmaker.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/scene_object.h"
#include "game_server_players.h"
#include "game_support/services_content.h"
#include "services/server.h"

namespace quorrel::Ovix::Modules {
namespace {

/// The arena's search against the services on loopback.
class MatchmakerTest : public support::LoopbackServicesTest {
protected:
    void SetUp() override { LoopbackServicesTest::SetUp(); }

    // The address and the player must be set before JoinQueue, which opens the socket with them.
    engine::Ref<MatchmakerArenaAnalyzed> MakeSearch(const std::string& player) {
        const auto object = engine::SceneObject::Create("MatchMakerArena");
        auto matchmaker = object->Add<MatchmakerArenaAnalyzed>();
        matchmaker->matchmakingApiUri = MatchmakingUrl();
        matchmaker->playerId = player;
        return matchmaker;
    }
};

TEST_F(MatchmakerTest, FindsASimulatedMatchAndClosesAsItShould) {
    const auto matchmaker = MakeSearch("p1");
    std::vector<float> estimates;
    std::optional<engine::Json::Object> found;
    matchmaker->onWaitingForMatch.Add([&](float seconds) { estimates.push_back(seconds); });
    // The result is passed by reference to the callback, so its arguments are copied out for the
    // checks after the wait.
    matchmaker->onMatchFound.Add([&](MatchResult& result) {
        EXPECT_TRUE(result.HasValidGameUri());
        found = result.Args;
    });
    matchmaker->JoinQueue({{"build_n", "1"}, {"cw", "e8d4136b"}});
    RunFrames(1);
    // A search that is already under way refuses a second join and goes on undisturbed, as the
    // match below is still found.
    EXPECT_THROW(matchmaker->JoinQueue({}), InvalidStateToJoinException);
    ASSERT_TRUE(WaitUntil([&] { return found.has_value(); }, 20));
    EXPECT_EQ(estimates, std::vector<float>{30});
    // The match is reported before the search has necessarily closed, so the state gets a wait of
    // its own.
    EXPECT_TRUE(WaitUntil([&] { return matchmaker->CurrentState() == MatchmakingState::NotRunning; }, 5));
    const engine::Json args(*found);
    EXPECT_FALSE(args["opponents"].AsArray().empty());
    EXPECT_FALSE(args["matchId"].AsString().empty());
}

TEST_F(MatchmakerTest, CancellingASimulatedSearchSendsNothingAndLeavesTheQueue) {
    const auto matchmaker = MakeSearch("p2");
    int removed = 0;
    bool found = false;
    matchmaker->onRemovedFromQueue.Add([&] { ++removed; });
    matchmaker->onMatchFound.Add([&](MatchResult&) { found = true; });
    matchmaker->JoinQueue({});
    // At this point the socket is open but the delayed join has not gone out, which is the gap in
    // which the cancellation must land.
    ASSERT_TRUE(WaitUntil([&] { return matchmaker->CurrentState() == MatchmakingState::Connected; }, 10));
    matchmaker->CancelMatchmaking();
    ASSERT_TRUE(WaitUntil([&] { return removed == 1; }, 5));
    RunFrames(400);  // past the delayed join, which finds the socket closed
    EXPECT_FALSE(found);
    // The log would hold a frame if the join had been sent after all.
    for (const services::LoggedRequest& request : server->Requests()) {
        EXPECT_NE(request.method, "FRAME") << request.target;
    }
}

TEST_F(MatchmakerTest, EndsTheWaitAtTheServicesDeadlineAndReadsOnlyTheType) {
    // An opponent's name that holds a marker must not move the search.
    server->Fail("matchmaking.joinArena",
                 R"(body:{"type":"matchmaking.waitingForMatch","args":{"timeout":0,"estimatedTimeout":12,)"
                 R"("name":"matchmaking.removedFromQueue"}})");
    const auto matchmaker = MakeSearch("p3");
    int timeouts = 0;
    int removed = 0;
    matchmaker->onMatchmakingTimeout.Add([&] { ++timeouts; });
    matchmaker->onRemovedFromQueue.Add([&] { ++removed; });
    matchmaker->JoinQueue({});
    ASSERT_TRUE(WaitUntil([&] { return timeouts == 1; }, 20));
    // Running out of time is not a removal, so only the timeout event may fire.
    EXPECT_EQ(removed, 0);
    EXPECT_FLOAT_EQ(matchmaker->EstimatedTime(), 12);
    EXPECT_EQ(matchmaker->CurrentState(), MatchmakingState::NotRunning);
}

TEST_F(MatchmakerTest, OnlineSearchersWaitForEachOtherAndMeetInOneMatchOnTheGameServer) {
    struct Search {
        engine::Ref<MatchmakerArena> matchmaker;
        std::vector<float> estimates;
        std::optional<engine::Json::Object> found;
    };
    // The callbacks keep references to the searches, so they live in an array of fixed size, which
    // does not move them.
    std::array<Search, 3> searches;
    const auto start = [&](Search& search, const std::string& player) {
        search.matchmaker = engine::SceneObject::Create("MatchMakerArena")->Add<MatchmakerArena>();
        search.matchmaker->matchmakingApiUri = MatchmakingUrl();
        search.matchmaker->playerId = player;
        search.matchmaker->onWaitingForMatch.Add([&search](float seconds) { search.estimates.push_back(seconds); });
        search.matchmaker->onMatchFound.Add([&search](MatchResult& result) { search.found = result.Args; });
        // All searches give the same rating, so a difference in gear cannot be what keeps two of
        // them apart.
        search.matchmaker->JoinQueue({{"rg", "410"}});
    };
    start(searches[0], "o1");
    ASSERT_TRUE(WaitUntil([&] { return !searches[0].estimates.empty(); }, 10));
    // Alone, the first waits until a second one searches.
    RunFrames(60);
    EXPECT_FALSE(searches[0].found);
    // The third player starts second, so the pairing follows the order of searching and not that
    // of the names or the array.
    start(searches[2], "o3");
    ASSERT_TRUE(WaitUntil([&] { return searches[0].found && searches[2].found; }, 10));
    const engine::Json first(*searches[0].found);
    EXPECT_EQ(first["matchId"].AsString(), engine::Json(*searches[2].found)["matchId"].AsString());
    // The address made from the match's host must be the one the services give for their socket
    // port.
    EXPECT_EQ(MatchResult(*searches[0].found, true).GameServerUrl(), Game::Multiplayer::GameServerUrl(*server));

    // The next one waits for a partner of its own.
    start(searches[1], "o2");
    ASSERT_TRUE(WaitUntil([&] { return !searches[1].estimates.empty(); }, 10));
    RunFrames(60);
    EXPECT_FALSE(searches[1].found);
    // A single estimate means that the search was told once to wait and has not been started over.
    EXPECT_EQ(searches[1].estimates, std::vector<float>{30});
}

TEST(MatchResult, ChecksTheGameServersAddressOnlyOnline) {
    using Object = engine::Json::Object;
    EXPECT_EQ(MatchResult(Object{{"host", "10.0.0.5:7777"}}, true).GameServerUrl(), "ws://10.0.0.5:7777/");
    EXPECT_TRUE(MatchResult(Object{{"host", "10.0.0.5:7777"}}, true).HasValidGameUri());
    EXPECT_FALSE(MatchResult(Object{{"host", "10.0.0.5"}}, true).HasValidGameUri());
    // A host that is not text counts as empty, which leaves only the scheme and the slashes.
    EXPECT_EQ(MatchResult(Object{{"host", 5}}, true).GameServerUrl(), "ws:///");
    // A simulated match needs no game server, so it is valid without a host.
    EXPECT_TRUE(MatchResult(Object{}, false).HasValidGameUri());
}

TEST(MatchResult, ReadsTheOpponentsAveragesAsWholeNumbersOrNone) {
    using Object = engine::Json::Object;
    // Halves go to the even neighbour: 900.5 gives 900 but 901.5 gives 902. A value outside the
    // 32-bit range gives 0 and is not clamped, so 3e9 is 0 while 2147483647, the largest that
    // fits, is kept. Numbers and their text forms are treated alike.
    const struct {
        engine::Json value;
        int expected;
    } cases[] = {
        {900, 900},
        {"900.5", 900},
        {"901.5", 902},
        {-12.4, -12},
        {"many", 0},
        {1e300, 0},
        {"-1e300", 0},
        {3e9, 0},
        {nullptr, 0},
        {Object{}, 0},
        {2147483647, 2147483647},
    };
    for (const auto& [value, expected] : cases) {
        const MatchResult result(Object{{"avgScore", value}}, false);
        EXPECT_EQ(result.RoundedNumber("avgScore"), expected) << value.Dump();
    }
    EXPECT_EQ(MatchResult(Object{}, false).RoundedNumber("avgElo"), 0);
    EXPECT_EQ(MatchResult(Object{{"matchId", "m1"}, {"rank", 2}}, false).Text("matchId"), "m1");
    // A number is given in its text form, so a caller need not know how the member was sent.
    EXPECT_EQ(MatchResult(Object{{"rank", 2}}, false).Text("rank"), "2");
}

}  // namespace
}  // namespace quorrel::Ovix::Modules
