/*
 * Checks the tournament routes by calling a running server over HTTP. A test builds its own
 * `Tournament`, with fresh folders, server and client, so players and scores do not carry over
 * between tests. Registering gives an id, which then goes into the paths for scores, ranks, names
 * and prizes. Weeks end when a test moves the server's clock, not by waiting. The ranks and prizes
 * expected follow the tier file that the stand writes.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/json.h"
#include "services/clock.h"
#include "services/server.h"
#include "stand.h"

namespace {

using engine::Json;

/// Monday 2026-01-05 09:00 UTC, well into a week.
const engine::DateTime Monday(2026, 1, 5, 9, 0, 0, engine::DateTimeKind::Utc);

struct Tournament : support::ServiceStand {
    // The base constructor stores just the route and the time. Until `Start` has run, the stand
    // holds neither a server nor a client to call with.
    Tournament() : ServiceStand("tournament", Monday) { Start(); }

    // Ignores the status, so it also works for a user already registered: the 409 still carries
    // the stored record with its id. Both arguments go into the JSON unescaped and must hold no
    // quotes or backslashes.
    std::string Register(const std::string& user, const std::string& name) {
        return Post("players", R"({"player": {"user_id": ")" + user + R"(", "name": ")" + name + R"("}})")
            .second["player"]["id"]
            .AsString();
    }
    std::pair<int, Json> Delta(const std::string& id, int delta, int index) {
        return Post("players/" + id + "/score-delta", R"({"score": {"delta": )" + std::to_string(delta) +
                                                          R"(, "index": )" + std::to_string(index) + "}}");
    }
};

TEST(TournamentService, RegistersOncePerUserAndAnswersAKnownOneWithItsWholeRecord) {
    Tournament t;
    auto [status, body] = t.Post("players", R"({"player": {"user_id": "u1", "name": "Ann"}})");
    EXPECT_EQ(status, 201);
    const std::string id = body["player"]["id"].AsString();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(body["player"]["score"].AsInteger(), 0);
    // With -1 as the last index taken, index 0 is the first that lies above it and can be used.
    EXPECT_EQ(body["player"]["lastScoreIndex"].AsInteger(), -1);

    // Gives the record a score and an index that a new one lacks, so the 409 below provably
    // returns the stored values.
    t.Delta(id, 150, 0);
    std::tie(status, body) = t.Post("players", R"({"player": {"user_id": "u1", "name": "Other"}})");
    EXPECT_EQ(status, 409);
    EXPECT_EQ(body["player"]["id"].AsString(), id);
    EXPECT_EQ(body["player"]["name"].AsString(), "Ann");
    EXPECT_EQ(body["player"]["score"].AsInteger(), 150);
    EXPECT_EQ(body["player"]["lastScoreIndex"].AsInteger(), 0);

    for (const char* bad : {"", "{}", R"({"player": {"user_id": "u2"}})", R"({"player": {"name": "x"}})", "[1]"}) {
        EXPECT_EQ(t.Post("players", bad).first, 400) << bad;
    }
}

TEST(TournamentService, TakesOnlyANewNameThatTheGameLetsAPlayerChoose) {
    Tournament t;
    // The shared check expects the name "Ann" to survive. It sends a run of refused names right
    // before an accepted one, so a refusal must not start the minute's wait between renames.
    t.ExpectRenamesByTheGamesRules(t.Register("u1", "Ann"), "u1");
}

TEST(TournamentService, AddsEachScoreIndexOnceAndAcceptsGaps) {
    Tournament t;
    const std::string id = t.Register("u1", "Ann");
    auto [status, body] = t.Delta(id, 150, 1);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body["score"].AsInteger(), 150);
    EXPECT_EQ(body["lastScoreIndex"].AsInteger(), 1);

    // Neither the repeated index 1 nor the late index 0 is above the last index taken, so both are
    // refused. The 409 reports the score unchanged at 150, not 300 or 249.
    std::tie(status, body) = t.Delta(id, 150, 1);
    EXPECT_EQ(status, 409);
    EXPECT_EQ(body["score"].AsInteger(), 150);
    std::tie(status, body) = t.Delta(id, 99, 0);
    EXPECT_EQ(status, 409);
    EXPECT_EQ(body["score"].AsInteger(), 150);

    std::tie(status, body) = t.Delta(id, 50, 7);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body["score"].AsInteger(), 200);
    EXPECT_EQ(body["lastScoreIndex"].AsInteger(), 7);

    EXPECT_EQ(t.Delta("abc123", 10, 0).first, 404);
    // Index 9 is above the 7 already taken, so the bad value itself must be what is refused. Two
    // bounds are tried one past their end: index 1073741824 and delta 1000001, whose neighbours
    // below are accepted further down.
    for (const char* bad :
         {R"({"score": {"delta": 1.5, "index": 9}})", R"({"score": {"delta": "40", "index": 9}})",
          R"({"score": {"delta": -40, "index": 9}})", R"({"score": {"delta": 40, "index": "9"}})",
          R"({"score": {"delta": 40, "index": 1073741824}})", R"({"score": {"delta": 40, "index": 2147483647}})",
          R"({"score": {"delta": 1000001, "index": 9}})", "not json"}) {
        const auto [refused, error] = t.Post("players/" + id + "/score-delta", bad);
        EXPECT_EQ(refused, 400) << bad;
        EXPECT_TRUE(error["error"].IsString()) << bad;
    }
    EXPECT_EQ(t.Delta(id, 0, 8).second["score"].AsInteger(), 200);
    // The highest index taken still leaves the game's reading of it, plus one, a whole number of 32 bits.
    EXPECT_EQ(t.Delta(id, 1000000, 1073741823).first, 200);
    // The index is taken by now, so this repeat adds nothing and serves to read the total: 200 +
    // 1000000 = 1000200.
    EXPECT_EQ(t.Delta(id, 0, 1073741823).second["score"].AsInteger(), 1000200);
}

TEST(TournamentService, RanksTheWeekWithTopNeighboursAndTiers) {
    Tournament t;
    std::vector<std::string> ids;
    for (int i = 0; i < 6; ++i) {
        ids.push_back(t.Register("u" + std::to_string(i), "P" + std::to_string(i)));
        // Scores rise with `i` and ranks fall: P0 has 100 points and rank 6, P3 has 400 and rank
        // 3, P5 has 600 and rank 1.
        t.Delta(ids.back(), 100 * (i + 1), 0);
    }
    auto [status, body] = t.Get("players/" + ids[0] + "/top/");
    ASSERT_EQ(status, 200);
    ASSERT_EQ(body["top"].AsArray().size(), 6u);
    EXPECT_EQ(body["top"].AsArray()[0]["name"].AsString(), "P5");
    // A reward is the tier's position counted from 0: rank 1 is tier 0, ranks 2 and 3 are tier 1,
    // and the last tier is open from rank 4 on, so rank 6 gets 2.
    EXPECT_EQ(body["top"].AsArray()[0]["reward"].AsInteger(), 0);
    EXPECT_EQ(body["top"].AsArray()[2]["reward"].AsInteger(), 1);
    EXPECT_EQ(body["player"]["rank"].AsInteger(), 6);
    EXPECT_EQ(body["player"]["prize"].AsInteger(), 2);
    // Rank 3, the last of tier 1, holds 400 points: 301 more reach it.
    EXPECT_EQ(body["player"]["nextPrizeScore"].AsInteger(), 301);

    std::tie(status, body) = t.Get("players/" + ids[3] + "/rank");
    ASSERT_EQ(status, 200);
    const Json::Array& neighbours = body["neighbours"].AsArray();
    ASSERT_EQ(neighbours.size(), 5u);
    EXPECT_EQ(neighbours.front()["rank"].AsInteger(), 1);
    EXPECT_EQ(neighbours.back()["rank"].AsInteger(), 5);
    EXPECT_EQ(body["player"]["rank"].AsInteger(), 3);
    // The next better tier is rank 1 alone, with 600 points, and one more is needed to pass it:
    // 600 + 1 - 400 = 201. The leader has nothing left to reach and gets -1.
    EXPECT_EQ(body["player"]["nextPrizeScore"].AsInteger(), 201);
    EXPECT_EQ(t.Get("players/" + ids[5] + "/rank").second["player"]["nextPrizeScore"].AsInteger(), -1);

    EXPECT_EQ(t.Get("players/ffff/rank").first, 404);
    EXPECT_EQ(t.Get("players/ffff/top/").first, 404);
}

TEST(TournamentService, PaysEachRankOfAFinishedWeekOnceAfterProcessing) {
    Tournament t;
    const std::string first = t.Register("u1", "Ann");
    const std::string second = t.Register("u2", "Bob");
    // This player never scores, so no prize may go here, although a third place would lie in tier
    // 1.
    const std::string idle = t.Register("u3", "Cy");
    t.Delta(first, 500, 0);
    t.Delta(second, 300, 0);
    EXPECT_EQ(t.Get("players/" + first + "/prize").first, 404);

    // To next Monday 00:05, inside the processing time, then past it.
    t.server->Clock().Set(engine::DateTime(2026, 1, 12, 0, 5, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(t.Get("players/" + first + "/prize").second["worker"].AsString(), "processing");
    t.server->Clock().Advance(engine::TimeSpan::FromMinutes(10));
    auto [status, body] = t.Get("players/" + first + "/prize");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(body["prize"]["index"].AsInteger(), 0);
    EXPECT_EQ(body["prize"]["rank"].AsInteger(), 1);
    EXPECT_EQ(t.Get("players/" + second + "/prize").second["prize"]["index"].AsInteger(), 1);
    EXPECT_EQ(t.Get("players/" + idle + "/prize").first, 404);

    // The new week starts from nothing.
    EXPECT_EQ(
        t.Post("players", R"({"player": {"user_id": "u1", "name": "Ann"}})").second["player"]["score"].AsInteger(), 0);
    // The player's id outlives the week but the last score index does not: index 0 was used last
    // week and is accepted again.
    EXPECT_EQ(t.Delta(first, 10, 0).first, 200);

    const std::string prize = body["prize"]["id"].AsString();
    // Just the folders outlive this restart, so the uncollected prize has to be found again under
    // the id it had before.
    t.Start();
    EXPECT_EQ(t.Delete("players/" + first + "/prize/" + prize).first, 200);
    EXPECT_EQ(t.Delete("players/" + first + "/prize/" + prize).first, 404);
    EXPECT_EQ(t.Get("players/" + first + "/prize").first, 404);
}

TEST(TournamentService, AWeekClosedOnAClockMovedAheadRunsAgainWhenTheClockComesBack) {
    Tournament t;
    const std::string first = t.Register("u1", "Ann");
    const std::string second = t.Register("u2", "Bob");
    t.Delta(first, 500, 0);
    t.Delta(second, 300, 0);
    t.server->Clock().Set(engine::DateTime(9999, 1, 4, 12, 0, 0, engine::DateTimeKind::Utc));
    const auto [early, won] = t.Get("players/" + second + "/prize");
    ASSERT_EQ(early, 200);
    ASSERT_EQ(t.Get("players/" + first + "/prize").first, 200);
    // Collected far ahead: paid, and never again.
    ASSERT_EQ(
        t.Delete("players/" + first + "/prize/" + t.Get("players/" + first + "/prize").second["prize"]["id"].AsString())
            .first,
        200);

    // Back inside the first week, the prize not yet collected is withdrawn: it is no longer
    // offered, and the id kept in `won` cannot collect it either.
    t.server->Clock().Set(Monday.AddHours(1));
    EXPECT_EQ(t.Get("players/" + second + "/prize").first, 404);
    EXPECT_EQ(t.Delete("players/" + second + "/prize/" + won["prize"]["id"].AsString()).first, 404);
    // The week goes on, and its end ranks it as it stands then.
    t.Delta(second, 400, 1);
    // Bob now has 300 + 400 = 700 against Ann's 500, so the week must be ranked anew instead of
    // bringing back the early result. Ann gets nothing more, because the prize for this same week
    // was already collected.
    t.server->Clock().Set(engine::DateTime(2026, 1, 12, 1, 0, 0, engine::DateTimeKind::Utc));
    const auto [status, body] = t.Get("players/" + second + "/prize");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(body["prize"]["rank"].AsInteger(), 1);
    EXPECT_EQ(t.Get("players/" + first + "/prize").first, 404);
}

TEST(TournamentService, RanksItsRivalsInEveryWeekWithoutPayingThem) {
    Tournament t;
    // The constructor has already started a server, so another start is needed for one that comes
    // up with the rivals in place.
    t.Write("tournament/rivals.json",
            R"({"rivals": [{"name": "Hawk", "score": 900}, {"name": "Lark", "score": 300}]})");
    t.Start();
    const std::string alone = t.Register("u1", "Ann");
    auto [status, body] = t.Get("players/" + alone + "/top/");
    ASSERT_EQ(status, 200);
    ASSERT_EQ(body["top"].AsArray().size(), 2u) << "a player without points this week is in no row";
    EXPECT_EQ(body["top"].AsArray()[0]["name"].AsString(), "Hawk");
    EXPECT_EQ(body["player"]["rank"].AsInteger(), 3);

    // These points equal Lark's, who keeps rank 2. Ann stays at rank 3, the last of tier 1.
    t.Delta(alone, 300, 0);
    std::tie(status, body) = t.Get("players/" + alone + "/rank");
    const Json::Array& neighbours = body["neighbours"].AsArray();
    ASSERT_EQ(neighbours.size(), 3u);
    EXPECT_EQ(neighbours[1]["name"].AsString(), "Lark") << "a rival keeps a tie";
    EXPECT_EQ(neighbours[2]["name"].AsString(), "Ann");
    EXPECT_EQ(body["player"]["rank"].AsInteger(), 3);
    EXPECT_EQ(body["player"]["prize"].AsInteger(), 1);

    // The week's prizes go to the players alone, at the ranks that the rivals leave them.
    t.server->Clock().Set(engine::DateTime(2026, 1, 12, 0, 15, 0, engine::DateTimeKind::Utc));
    // Rivals use up ranks without being paid, and the players behind them do not move up: Ann is
    // paid for rank 3, not for rank 1.
    std::tie(status, body) = t.Get("players/" + alone + "/prize");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(body["prize"]["rank"].AsInteger(), 3);
    EXPECT_EQ(body["prize"]["index"].AsInteger(), 1);
    EXPECT_EQ(t.Get("players/" + alone + "/top/").second["top"].AsArray().size(), 2u) << "the new week has them too";
}

TEST(TournamentService, RefusesARenameWithinAMinuteOfTheLast) {
    Tournament t;
    const std::string id = t.Register("u1", "Ann");
    EXPECT_EQ(t.Put("players/" + id, R"({"player": {"name": "Anna"}})").first, 200);
    auto [status, body] = t.Put("players/" + id, R"({"player": {"name": "Annie"}})");
    EXPECT_EQ(status, 403);
    // The accepted rename's time in Unix seconds, which is 2026-01-05 09:00 UTC, where the stand's
    // clock starts.
    EXPECT_EQ(body["lastUpdated"].AsInteger(), 1767603600);
    t.server->Clock().Advance(engine::TimeSpan::FromSeconds(61));
    EXPECT_EQ(t.Put("players/" + id, R"({"player": {"name": "Annie"}})").second["player"]["name"].AsString(), "Annie");
    EXPECT_EQ(t.Put("players/abc", R"({"player": {"name": "Xan"}})").first, 404);
}

TEST(TournamentService, PointsTheGamesTournamentClientAtItself) {
    Tournament t;
    const Json settings = t.server->GameSettings();
    EXPECT_EQ(settings["environments"]["tournament"]["staging"].AsString(), t.server->Url() + "tournament/");
}

}  // namespace

// Arena and tournament register their players separately, and the shared `user_id` is what ties a
// clan member to tournament points. The clan prize paths take the arena's player id. Each clan
// here has just its owner.
TEST(TournamentService, PaysEachMemberOfAScoringClanTheClansPlaceOnceTheWeekIsWorkedOut) {
    Tournament t;
    const auto arena = [&](const std::string& user) {
        return t
            .Answer(t.client->Post("/pvp/players", R"({"player": {"user_id": ")" + user + R"(", "name": "N"}})",
                                   "application/json"))
            .second["player"]["id"]
            .AsString();
    };
    const auto clan = [&](const std::string& name, const std::string& owner) {
        const Json body = Json::Object{
            {"name", name},
            {"ownerUserID", owner},
            {"autoJoin", true},
            {"allowApplication", true},
            {"metadata",
             Json::Object{{"emblem", "Emblem1"}, {"color", "Red"}, {"country", "CN"}, {"description", ""}}}};
        return t.Answer(t.client->Post("/pvp/clans", body.Dump(), "application/json")).second["clan_id"].AsString();
    };
    const std::string ann = arena("u1"), cy = arena("u3"), di = arena("u4");
    const std::string owls = clan("Owls", "u1"), hawks = clan("Hawks", "u3"), idle = clan("Idle", "u4");
    // Points are posted without naming a clan: they give Owls 500 and Hawks 200, while Idle stays
    // without any and must win nothing.
    t.Delta(t.Register("u1", "Ann"), 500, 0);
    t.Delta(t.Register("u3", "Cy"), 200, 0);
    t.Register("u4", "Di");
    const auto prize = [&](const std::string& player, const std::string& clanId) {
        return t.Answer(t.client->Get("/pvp/players/" + player + "/clans/" + clanId + "/clan-tournament/prize"));
    };
    EXPECT_FALSE(prize(ann, owls).second.Find("prize"));

    // The week is worked out when its prizes are first asked for after the processing time.
    t.server->Clock().Set(engine::DateTime(2026, 1, 12, 0, 15, 0, engine::DateTimeKind::Utc));
    // Called for its effect, with the answer dropped: it has the finished week worked out, which
    // the clan prizes asked for next depend on.
    t.Get("players/" + t.Register("u1", "Ann") + "/prize");
    const Json owlsPrize = prize(ann, owls).second["prize"];
    // This route gives index and rank as text, while the player's own tournament prize has them as
    // numbers.
    EXPECT_EQ(owlsPrize["index"].AsString(), "0");
    EXPECT_EQ(owlsPrize["rank"].AsString(), "1");
    EXPECT_EQ(prize(cy, hawks).second["prize"]["index"].AsString(), "1");
    EXPECT_FALSE(prize(di, idle).second.Find("prize"));
    // The arena's kind of clan prize is another.
    EXPECT_FALSE(
        t.Answer(t.client->Get("/pvp/players/" + ann + "/clans/" + owls + "/clan-global/prize")).second.Find("prize"));

    const std::string path = "/pvp/players/" + ann + "/clans/" + owls + "/prize/" + owlsPrize["id"].AsString();
    EXPECT_EQ(t.Answer(t.client->Delete(path)).first, 200);
    EXPECT_EQ(t.Answer(t.client->Delete(path)).first, 404);
    EXPECT_FALSE(prize(ann, owls).second.Find("prize"));
}
