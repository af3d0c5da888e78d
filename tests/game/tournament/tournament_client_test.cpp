/*
 * Checks how the tournament client turns each service answer, well formed or not, into the
 * arguments of its callbacks. The fixture starts a server, points the tournament's address at it
 * and then starts the game. A test orders an answer for one route with `Fail`, or leaves the
 * service to answer by itself, and makes its call inside `Await`, which blocks until the callback
 * sets a flag. The prize test at the end uses none of this and parses JSON directly.
 */
#include "game/tournament/tournament_client.h"

#include "engine/base/temporary_folder.h"
#include "game/core/app.h"
#include "game/services/time/trusted_clock.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_reward_resource.h"
#include "game/tournament/tournament_rewards.h"
#include "game_support/services_test.h"
#include "services/clock.h"
#include "services/server.h"

namespace quorrel {
namespace {

using engine::Json;

/// The client on the game's root, against the real service with answers asked of it.
class TournamentClientTest : public support::ServicesTest {
protected:
    TournamentClientTest() {
        // The server takes its time from the game's clock, so both start at the same moment.
        server.emplace(
            services::ServerOptions{.dataFolder = data.Path(),
                                    .contentFolder = engine::Folders::InstalledContent().front() / "services",
                                    .picturesFolder = engine::Folders::InstalledContent().back() / "textures",
                                    .now = clock.UtcNow()});
        // The address exists only once the server does, and the entry must be in place before
        // `Reboot` and `StartApp` for the game to start with it.
        SetService("environments",
                   Json::Object{{"tournament", Json::Object{{"staging", server->Url() + "tournament/"}}}});
        Reboot();
        StartApp();
    }

    AbstractTournamentClient& Client() { return App::TournamentManager()->Client(); }

    // The callback has to set `done` on its last line: an `ASSERT` that fails inside it leaves
    // only the callback, the flag stays false and the wait fails too. A failed wait likewise
    // leaves only this helper, so the test goes on.
    template <class Call>
    void Await(Call call) {
        bool done = false;
        call(done);
        ASSERT_TRUE(WaitUntil([&] { return done; }));
    }

    // Declared before the server, and so destroyed after it: the folder outlives the server that
    // keeps its data there.
    engine::TemporaryFolder data;
    std::optional<services::Server> server;
};

TEST_F(TournamentClientTest, ReadsScoreDeltaAnswersOfEitherFormAndTellsAnUnknownPlayer) {
    // Numbers are taken bare or as strings, so "1200" and 1200 both give 1200. A fraction such as
    // 12.5, or a missing field, gives -1 without failing the call. A 409 counts as success with no
    // score told, and only a 404 makes the player unknown.
    const struct {
        std::string failure;
        bool success;
        bool known;
        int score;
        int lastIndex;
    } cases[] = {
        {R"(body:{"score": "1200", "lastScoreIndex": 7})", true, true, 1200, 7},
        {R"(body:{"score": 1200, "lastScoreIndex": "7"})", true, true, 1200, 7},
        {R"(body:{"score": 12.5})", true, true, -1, -1},
        {"409", true, true, -1, -1},
        {"404", false, false, -1, -1},
        {"500", false, true, -1, -1},
        {"400", false, true, -1, -1},
    };
    for (const auto& each : cases) {
        server->Fail("tournament.score", each.failure);
        Await([&](bool& done) {
            Client().SendDiff("abc", 10, 3,
                              [&](bool success, bool, bool known, bool refused, int score, int lastIndex) {
                                  // A refusal is told apart from other failures: 400 sets it,
                                  // while 500 and 404 fail without it.
                                  EXPECT_EQ(refused, each.failure == "400") << each.failure;
                                  EXPECT_EQ(success, each.success) << each.failure;
                                  EXPECT_EQ(known, each.known) << each.failure;
                                  EXPECT_EQ(score, each.score) << each.failure;
                                  EXPECT_EQ(lastIndex, each.lastIndex) << each.failure;
                                  done = true;
                              });
        });
    }
}

TEST_F(TournamentClientTest, TakesAMissingListAsEmptyAndAMissingPlayerAsUnknown) {
    server->Fail("tournament.top", "404");
    Await([&](bool& done) {
        Client().GetTop("abc", [&](bool success, const Json* rows, int rank, int, int) {
            EXPECT_TRUE(success);
            ASSERT_TRUE(rows);
            EXPECT_TRUE(rows->AsArray().empty());
            EXPECT_EQ(rank, -1);
            done = true;
        });
    });
    // An unusable prize falls back to 0, where a missing rank above gave -1: 12.5 becomes 0, while
    // the string "30" is still read as 30.
    server->Fail("tournament.top", R"(body:{"top": [], "player": {"rank": 4, "prize": 12.5, "nextPrizeScore": "30"}})");
    Await([&](bool& done) {
        Client().GetTop("abc", [&](bool success, const Json*, int rank, int prize, int next) {
            EXPECT_TRUE(success);
            EXPECT_EQ(rank, 4);
            EXPECT_EQ(prize, 0);
            EXPECT_EQ(next, 30);
            done = true;
        });
    });
    // No answer is ordered for this route: the service itself does not know "ffff". The call
    // fails, yet the callback still gets an empty list and not a null one.
    Await([&](bool& done) {
        Client().GetRank("ffff", [&](bool success, const Json* rows, int, int, int, bool known) {
            EXPECT_FALSE(success);
            EXPECT_FALSE(known);
            EXPECT_TRUE(rows && rows->AsArray().empty());
            done = true;
        });
    });
    // Having no prize is a success with a null prize, not an error.
    server->Fail("tournament.prize", "404");
    Await([&](bool& done) {
        Client().GetRewards("abc", [&](bool success, bool, bool processing, const Json* prize) {
            EXPECT_TRUE(success);
            EXPECT_FALSE(processing);
            EXPECT_FALSE(prize);
            done = true;
        });
    });
}

TEST_F(TournamentClientTest, GivesTheNextRenameAMinuteAfterTheServicesLastOne) {
    std::string id;
    Await([&](bool& done) {
        Client().RegisterPlayer("u1", "Ann", [&](bool success, bool, const Json& player) {
            EXPECT_TRUE(success);
            id = player["id"].AsString();
            done = true;
        });
    });
    // Read from the server's clock because the service times the renames; the refusal below must
    // name this moment plus 60 seconds.
    const engine::DateTime renamed = server->Clock().Now();
    Await([&](bool& done) {
        Client().SetPlayerName(id, "Anna", [&](bool success, engine::DateTime) {
            EXPECT_TRUE(success);
            done = true;
        });
    });
    Await([&](bool& done) {
        Client().SetPlayerName(id, "Annie", [&](bool success, engine::DateTime next) {
            EXPECT_FALSE(success);
            EXPECT_EQ(next, renamed.AddSeconds(60));
            done = true;
        });
    });
    // This failure brings no time for the next rename, so the callback gets the game's present
    // time.
    server->Fail("tournament.rename", "500");
    Await([&](bool& done) {
        Client().SetPlayerName(id, "Annie", [&](bool success, engine::DateTime next) {
            EXPECT_FALSE(success);
            EXPECT_EQ(next, App::DateTime().UtcNow());
            done = true;
        });
    });
    Await([&](bool& done) {
        Client().SetPlayerName("", "Ann", [&](bool success, engine::DateTime next) {
            EXPECT_FALSE(success);
            EXPECT_EQ(next, engine::DateTime::MinValue());
            done = true;
        });
    });
}

TEST(TournamentPrizes, AreReadOnlyWithAWholeIndexAndRank) {
    // The index may be a string, "2" giving 2. Each bad text breaks one rule: a fractional index,
    // a missing rank, and an array in place of an object.
    const Json good = Json::Parse(R"({"id": "p1", "index": "2", "rank": 7})");
    const std::optional<TournamentRewardResource> prize = TournamentRewardRepository::CreateRewardResource(&good);
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->Id, "p1");
    EXPECT_EQ(prize->Index, 2);
    EXPECT_EQ(prize->Position, 7);
    for (const char* bad : {R"({"id": "p1", "index": 2.5, "rank": 7})", R"({"id": "p1", "index": 2})", R"([1])"}) {
        const Json read = Json::Parse(bad);
        EXPECT_FALSE(TournamentRewardRepository::CreateRewardResource(&read)) << bad;
    }
}

}  // namespace
}  // namespace quorrel
