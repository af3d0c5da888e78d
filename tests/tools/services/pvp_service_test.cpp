/*
 * Checks the arena service over HTTP: registering and renaming players, ranking them within a
 * week, and paying prizes for the week that has ended. The tests run on a server of their own
 * whose clock starts five minutes before a week ends, so that a short advance crosses into the
 * next. Players are made by a POST, given points through a debug route and then read back through
 * the rankings and the prize. A second Start on the same stand serves as a restart and shows what
 * was stored.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/base/json.h"
#include "services/clock.h"
#include "services/server.h"
#include "stand.h"

namespace {

using engine::Json;

/// Five minutes before arena week 2923 (from Thursday 2026-01-08) ends.
const engine::DateTime LastMinutes(2026, 1, 14, 23, 55, 0, engine::DateTimeKind::Utc);

struct Arena : support::ServiceStand {
    // The tiers have to be written before Start. A prize is the index of its tier in this list:
    // rank 1 gives 0, ranks 2 and 3 give 1, and rank 4 and all below give 2.
    Arena() : ServiceStand("pvp", LastMinutes) {
        Write("pvp/tiers.json", R"({"tiers": [{"first": 1, "last": 1}, {"first": 2, "last": 3}, {"first": 4}]})");
        Start();
    }

    // Answers the id that the service gave the player. The user and the name go into the JSON
    // unescaped, so they must hold no quotes or backslashes. With a score of 0 no score is sent at
    // all, which leaves the player idle.
    std::string Register(const std::string& user, const std::string& name, int score = 0) {
        const std::string id = Post("players", R"({"player": {"user_id": ")" + user + R"(", "name": ")" + name +
                                                   R"(", "country_code": "CN"}})")
                                   .second["player"]["id"]
                                   .AsString();
        if (score > 0) {
            EXPECT_EQ(Put("players/" + id + "/debugSetScore", R"({"score": )" + std::to_string(score) + "}").first,
                      200);
        }
        return id;
    }

    std::vector<int> Ranks(const Json& rows) {
        std::vector<int> ranks;
        for (const Json& row : rows.AsArray()) {
            ranks.push_back(static_cast<int>(row["rank"].AsInteger()));
        }
        return ranks;
    }
};

TEST(PvpService, RegistersOncePerUserAndAnswersAKnownOneWithItsWholeRecord) {
    Arena arena;
    auto [status, body] =
        arena.Post("players", R"({"player": {"user_id": "u1", "name": "Ann", "country_code": null}})");
    EXPECT_EQ(status, 201);
    const Json& player = body["player"];
    // Find asks only whether the member is there, whatever its value.
    for (const char* member : {"id", "user_id", "public_id", "name", "score", "lastScoreIndex", "current_patent"}) {
        EXPECT_TRUE(player.Find(member)) << member;
    }
    EXPECT_EQ(player["name"].AsString(), "Ann");

    auto [again, known] = arena.Post("players", R"({"player": {"user_id": "u1", "name": "Other"}})");
    EXPECT_EQ(again, 409);
    // The known player comes back as first registered: the name "Other" from the second request is
    // not taken over.
    EXPECT_EQ(known["player"], player);

    // The same id after a restart shows that the player was read back from the store.
    arena.Start();
    EXPECT_EQ(arena.Post("players", R"({"player": {"user_id": "u1", "name": "Ann"}})").second["player"]["id"],
              player["id"]);
}

TEST(PvpService, RefuseMalformedRegistrationsAndRenamesWithoutStoringThem) {
    Arena arena;
    for (const char* body :
         {"not json", "[1]", R"({"player": {"name": "Ann"}})", R"({"player": {"user_id": "u1", "name": "   "}})",
          R"({"player": {"user_id": "u1", "name": 5}})",
          R"({"player": {"user_id": "u1", "name": "Ann", "country_code": 3}})"}) {
        EXPECT_EQ(arena.Post("players", body).first, 400) << body;
    }
    const std::string id = arena.Register("u1", "Ann");
    EXPECT_EQ(arena.Put("players/" + id, R"({"player": {"name": ""}})").first, 400);
    EXPECT_EQ(arena.Put("players/nobody", R"({"player": {"name": "Bea"}})").first, 404);
    EXPECT_EQ(arena.Get("players/" + id + "/rankings/weekly/member").first, 404);
    // The arena's own kind, which the game asks for with the arena ranking on, is the same week's ranking.
    EXPECT_EQ(arena.Get("players/" + id + "/rankings/arena/member"),
              arena.Get("players/" + id + "/rankings/global/member"));
    EXPECT_EQ(arena.Put("players/" + id + "/debugSetScore", R"({"score": "lots"})").first, 400);
    // The refused score has left the old one in place.
    EXPECT_EQ(arena.Get("players/" + id + "/rankings/global/member").second["score"].AsInteger(), 0);
}

TEST(PvpService, TakeOnlyANewNameThatTheGameLetsAPlayerChoose) {
    Arena arena;
    arena.ExpectRenamesByTheGamesRules(arena.Register("u1", "Ann"), "u1");
}

TEST(PvpService, AllowARenameOnceAMinuteAndSayWhenTheLastWas) {
    Arena arena;
    const std::string id = arena.Register("u1", "Ann");
    EXPECT_EQ(arena.Put("players/" + id, R"({"player": {"name": "Bea"}})").first, 200);
    auto [refused, body] = arena.Put("players/" + id, R"({"player": {"name": "Cid"}})");
    EXPECT_EQ(refused, 403);
    // The answer is in whole seconds since 1970, hence the division of the ticks.
    EXPECT_EQ(body["lastUpdated"].AsInteger(),
              (LastMinutes - engine::DateTime::UnixEpoch()).Ticks() / engine::TicksPerSecond);
    arena.server->Clock().Advance(engine::TimeSpan::FromSeconds(60));
    EXPECT_EQ(arena.Put("players/" + id, R"({"player": {"name": "Cid"}})").second["player"]["name"].AsString(), "Cid");
}

TEST(PvpService, RankTheTopAndTheNeighbourhoodWithTiersAndPointsToTheNext) {
    Arena arena;
    std::vector<std::string> ids;
    for (int i = 0; i < 14; ++i) {
        // Scores fall from 140 for P0 to 10 for P13, so ids[i] has rank i + 1 and 140 - 10 * i
        // points.
        ids.push_back(arena.Register("u" + std::to_string(i), "P" + std::to_string(i), (14 - i) * 10));
    }
    const std::string idle = arena.Register("idle", "Idle");

    auto [status, top] = arena.Get("players/" + ids[12] + "/rankings/global/top/");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(arena.Ranks(top["top"]), (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(top["top"].AsArray()[0]["reward"].AsInteger(), 0);
    EXPECT_EQ(top["top"].AsArray()[2]["reward"].AsInteger(), 1);
    EXPECT_EQ(top["top"].AsArray()[0]["country_code"].AsString(), "CN");
    EXPECT_EQ(top["player"]["rank"].AsInteger(), 13);
    // Rank 13 falls in the open tier that begins at rank 4, the third in the list, so index 2.
    EXPECT_EQ(top["player"]["prize"].AsInteger(), 2);
    // Third place has 120 points; the 13th has 20.
    EXPECT_EQ(top["player"]["nextPrizeScore"].AsInteger(), 101);

    const Json around = arena.Get("players/" + ids[12] + "/rankings/global/rank/").second;
    // Two rows on either side of the asker, with the idle player last at rank 15.
    EXPECT_EQ(arena.Ranks(around["neighbors"]), (std::vector{11, 12, 13, 14, 15}));
    EXPECT_FALSE(around["neighbors"].AsArray()[4].Find("reward"));

    const Json best = arena.Get("players/" + ids[0] + "/rankings/global/top/").second["player"];
    // The first tier has none above it, which is told by -1 rather than 0.
    EXPECT_EQ(best["nextPrizeScore"].AsInteger(), -1);
    const Json nothing = arena.Get("players/" + idle + "/rankings/global/member").second;
    EXPECT_EQ(nothing["rank"].AsInteger(), 15);
    // Without a score he is in no tier yet, so a single point brings the next prize; counted from
    // third place it would be 121.
    EXPECT_EQ(arena.Get("players/" + idle + "/rankings/global/top/").second["player"]["nextPrizeScore"].AsInteger(), 1);
}

TEST(PvpService, PayTheFinishedWeeksRanksOnceAfterWorkingThemOut) {
    Arena arena;
    const std::string first = arena.Register("u1", "Ann", 50);
    const std::string second = arena.Register("u2", "Bea", 30);
    const std::string idle = arena.Register("u3", "Cid");
    EXPECT_EQ(arena.Get("players/" + first + "/prize").second, Json(Json::Object{}));

    // From 23:55 to 00:05, so the next week has begun: the prize is still being worked out, while
    // the score already counts from 0 again.
    arena.server->Clock().Advance(engine::TimeSpan::FromMinutes(10));
    EXPECT_EQ(arena.Get("players/" + first + "/prize").second["worker"].AsString(), "processing");
    EXPECT_EQ(arena.Get("players/" + first + "/rankings/global/member").second["score"].AsInteger(), 0);

    arena.server->Clock().Advance(engine::TimeSpan::FromSeconds(600));
    const Json prize = arena.Get("players/" + second + "/prize").second["prize"];
    EXPECT_EQ(prize["index"].AsInteger(), 1);
    EXPECT_EQ(prize["rank"].AsInteger(), 2);
    // The week is named by the whole weeks since 1970-01-01: 2026-01-08 is day 20461, and 20461 /
    // 7 = 2923.
    EXPECT_EQ(prize["tournament"].AsString(), "2923");
    EXPECT_EQ(arena.Get("players/" + idle + "/prize").second, Json(Json::Object{}));

    const std::string path = "players/" + second + "/prize/" + prize["id"].AsString();
    // A prize can be taken only under its owner's id, and the failed try must leave it there for
    // the owner.
    EXPECT_EQ(arena.Delete("players/" + first + "/prize/" + prize["id"].AsString()).first, 404);
    EXPECT_EQ(arena.Delete(path).first, 200);
    arena.Start();
    // Taking the prize has been stored, so a restart does not bring it back, and the other
    // player's prize still waits.
    EXPECT_EQ(arena.Delete(path).first, 404);
    EXPECT_EQ(arena.Get("players/" + second + "/prize").second, Json(Json::Object{}));
    EXPECT_EQ(arena.Get("players/" + first + "/prize").second["prize"]["index"].AsInteger(), 0);
}

}  // namespace
