/*
 * Runs the arena's test players against a matchmaking queue served on loopback. A tester registers
 * a number of players, a separate search plays the part of a real player, and the number of
 * searching test players together with the log shows who joined, met a partner or left. Answers
 * arrive over time, so the tests wait for a condition with a limit in seconds instead of checking
 * at once.
 */
#include "game/qa/match_making_arena_tester.h"

#include <chrono>
#include <optional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/pvp/match/matchmaker.h"
#include "game_support/services_content.h"
#include "services/server.h"

namespace quorrel::Game::Multiplayer {
namespace {

using Ovix::Modules::MatchmakerArena;
using Ovix::Modules::MatchResult;

/// Test players in the online queue of the services on loopback.
class MatchMakingArenaTesterTest : public support::LoopbackServicesTest {
protected:
    // The tester comes from Instance() and is not built here, so its address and player count are
    // set each time, before anyone registers.
    engine::Ref<MatchMakingArenaTester> MakeTester(int players) {
        auto tester = MatchMakingArenaTester::Instance();
        tester->matchmakingApiUri = MatchmakingUrl();
        tester->SetTestPlayersCount(players);
        return tester;
    }

    /// A player's own online search; `found` holds its match's id.
    engine::Ref<MatchmakerArena> Search(const std::string& player, std::optional<std::string>& found) {
        auto search = engine::SceneObject::Create("MatchMakerArena")->Add<MatchmakerArena>();
        search->matchmakingApiUri = MatchmakingUrl();
        search->playerId = player;
        // Attached before JoinQueue, so that no match can be reported unheard. The handler writes
        // through a reference, so the caller's `found` must outlive the search.
        search->onMatchFound.Add([&found](MatchResult& result) { found = result.Text("matchId"); });
        search->JoinQueue({{"rg", "300"}});
        return search;
    }
};

TEST_F(MatchMakingArenaTesterTest, ASearchMeetsATestPlayerWhoThenSearchesAgain) {
    const auto tester = MakeTester(1);
    tester->RegisterTestPlayersInMatchMaking();
    ASSERT_TRUE(WaitUntil([&] { return tester->SearchingCount() == 1; }, 10));
    RunFrames(30);
    // Registering again while it waits adds no second search.
    tester->RegisterTestPlayersInMatchMaking();
    EXPECT_EQ(tester->SearchingCount(), 1);

    std::optional<std::string> found;
    Search("developer", found);
    ASSERT_TRUE(WaitUntil([&] { return found.has_value(); }, 10));
    EXPECT_FALSE(found->empty());
    // A test player who has met someone no longer counts as searching, and that is what lets it be
    // registered again below.
    ASSERT_TRUE(WaitUntil([&] { return tester->SearchingCount() == 0; }, 10));
    EXPECT_TRUE(Logged("arena-tester-1 found match " + *found));

    tester->RegisterTestPlayersInMatchMaking();
    EXPECT_TRUE(WaitUntil([&] { return tester->SearchingCount() == 1; }, 10));
}

TEST_F(MatchMakingArenaTesterTest, TestPlayersThatGiveUpLeaveTheQueue) {
    const auto tester = MakeTester(1);
    tester->RegisterTestPlayersInMatchMaking();
    ASSERT_TRUE(WaitUntil([&] { return tester->SearchingCount() == 1; }, 10));
    // Asked for more than there are, every one leaves, even one whose socket has not opened yet.
    tester->MakeBotsGiveupMatchMaking(1000);
    ASSERT_TRUE(WaitUntil([&] { return tester->SearchingCount() == 0; }, 10));
    EXPECT_TRUE(Logged("arena-tester-1 leaves the queue"));

    // The queue is empty again: a search now waits for a partner of its own.
    std::optional<std::string> found;
    const auto search = Search("developer", found);
    ASSERT_TRUE(
        WaitUntil([&] { return search->CurrentState() == Ovix::Modules::MatchmakingState::WaitingForMatch; }, 10));
    // Leaves time for a wrong match to arrive; without these frames the next check would pass too
    // early.
    RunFrames(60);
    EXPECT_FALSE(found);
}

TEST_F(MatchMakingArenaTesterTest, TestPlayersGiveUpWhileTheQueueIsSlowAndNoneJoinsLate) {
    constexpr double StallSeconds = 2;
    // Holds up the opening by half a second and the search by two, so that the players give up
    // while they are still joining.
    server->Fail("matchmaking.open", "stall:0.5");
    server->Fail("arena_matchmaking.searchArenaMatch", fmt::format("stall:{}", StallSeconds));
    const auto tester = MakeTester(3);
    tester->RegisterTestPlayersInMatchMaking();
    // All three count as searching although the queue has not answered them yet.
    ASSERT_TRUE(WaitUntil([&] { return tester->SearchingCount() == 3; }, 10));
    tester->MakeBotsGiveupMatchMaking(3);
    ASSERT_TRUE(WaitUntil([&] { return tester->SearchingCount() == 0; }, 20));
    for (int index = 0; index < 3; ++index) {
        EXPECT_TRUE(Logged(MatchMakingArenaTester::TestPlayerId(index) + " leaves the queue")) << index;
    }

    // Once their stalled searches are due, the queue still holds none of them.
    server->Fail("matchmaking.open", "");
    server->Fail("arena_matchmaking.searchArenaMatch", "");
    std::optional<std::string> found;
    const auto search = Search("developer", found);
    ASSERT_TRUE(
        WaitUntil([&] { return search->CurrentState() == Ovix::Modules::MatchmakingState::WaitingForMatch; }, 10));
    // Waits 2 + 1 = 3 seconds, one more than the stall and well within the limit of 10. The wait
    // ends early if a match comes and succeeds either way, so the verdict lies in the check after
    // it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(StallSeconds + 1);
    ASSERT_TRUE(WaitUntil([&] { return found.has_value() || std::chrono::steady_clock::now() > until; }, 10));
    EXPECT_FALSE(found) << "met a test player who had given up";
}

TEST_F(MatchMakingArenaTesterTest, KeepsBetweenOneAndSevenTestPlayers) {
    const auto tester = MakeTester(1);
    // Requests are held to the range from 1 to 7: 0 and -3 rise to 1, 20 drops to 7, and the bound
    // 7 itself is kept.
    for (const auto& [asked, kept] : {std::pair{0, 1}, {-3, 1}, {4, 4}, {7, 7}, {20, 7}}) {
        tester->SetTestPlayersCount(asked);
        EXPECT_EQ(tester->TestPlayersCount(), kept) << asked;
    }
}

}  // namespace
}  // namespace quorrel::Game::Multiplayer
