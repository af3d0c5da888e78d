/*
 * Plays a game's part against the arena routes of a freshly started stand: a search frame yields a
 * match, and a report frame carrying that match's id yields the score change. Each test owns its
 * server, so matches, rankings and injected failures do not leak between tests. A player must
 * connect before sending, and answers are read in the order they arrive, so an unread frame would
 * be taken for the answer to the next request. Registered players are also checked over HTTP,
 * where their ranking shows whether a report really moved points.
 */
#include <string>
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

// The search names no player: the match it makes belongs to the player the connection was opened
// for, which the Ann and Bob test relies on.
Json Join() {
    return Json::Object{{"route", "matchmaking.joinArena"},
                        {"args", Json::Object{{"build_n", "1"}, {"game_v", "1.0"}, {"cw", "w1"}}}};
}

// The match id stays the Json value that the search answered, so it goes back exactly as it came.
// Position counts from 1, and playersCount is merely the sender's claim.
Json Report(const std::string& player, const Json& matchId, int position, int players) {
    return Json::Object{
        {"route", "match.reportArenaResult"},
        {"args",
         Json::Object{{"playerId", player}, {"position", position}, {"playersCount", players}, {"matchId", matchId}}}};
}

TEST(ArenaService, FindsAMatchOfAuthoredOpponentsAndAnswersItsResultOnceWithTheScoreChange) {
    Stand stand;
    services::Server& server = stand.Start();
    Player search(server, "p1");
    ASSERT_TRUE(search.Connect());
    search.Send(Join());
    const Json found = search.NextFrame();
    EXPECT_EQ(found["type"].AsString(), "matchmaking.matchFound");
    const Json& args = found["args"];
    EXPECT_EQ(args["avgScore"], Json(900));
    // Two opponents and the player make a match of three, which is where the 12 points below come
    // from: 6 for each of the two others.
    ASSERT_EQ(args["opponents"].AsArray().size(), 2u);
    for (const Json& opponent : args["opponents"].AsArray()) {
        EXPECT_FALSE(opponent["public_id"].AsString().empty());
        EXPECT_TRUE(opponent["metadata"]["gear_rating"].IsInteger());
    }
    search.Socket().Close(1000, "Match found successfully.");

    // The result goes over a new connection of the same player, so the match has to outlive the
    // one that found it.
    Player result(server, "p1");
    ASSERT_TRUE(result.Connect());
    result.Send(Report("p1", args["matchId"], 1, 3));
    const Json answer = result.NextFrame();
    EXPECT_EQ(answer["type"].AsString(), "match.arenaMatchResult");
    EXPECT_EQ(answer["args"]["success"], Json(true));
    EXPECT_EQ(answer["args"]["rank"], Json(1));
    EXPECT_EQ(answer["args"]["scoreDelta"], Json(12));
    // A repeated report changes nothing; a last place loses points, which the ranking never takes below zero.
    result.Send(Report("p1", args["matchId"], 3, 3));
    // Third of three would be worth -12 on a first report; the answer is still 12 because the
    // first result stands.
    EXPECT_EQ(result.NextFrame()["args"]["scoreDelta"], Json(12));

    // The log holds requests in order of arrival, so entry 0 is the search's connection. The size
    // is asserted first because the entries are then indexed; 101 is the status of an accepted
    // WebSocket upgrade.
    const auto upgrades = server.Requests();
    ASSERT_GE(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[0].route, "matchmaking.open");
    EXPECT_EQ(upgrades[0].status, 101);
}

TEST(ArenaService, MovesTheRankingOfARegisteredPlayerByTheGainOfEachMatch) {
    Stand stand;
    services::Server& server = stand.Start();
    const auto registered = stand.client->Post(
        "/pvp/players", R"({"player":{"user_id":"u9","name":"Ann","country_code":"CN"}})", "application/json");
    ASSERT_TRUE(registered);
    const std::string id = Json::Parse(registered->body)["player"]["id"].AsString();
    // Asks the server anew at each call. It is called after the report's answer has been read, so
    // the report has been dealt with by then.
    const auto score = [&] {
        return Json::Parse(stand.Get("/pvp/players/" + id + "/rankings/global/member")->body)["score"];
    };
    Player player(server, id);
    ASSERT_TRUE(player.Connect());
    // Used as an argument of Report, this runs to its end, search and answer included, before the
    // report is sent on the same connection.
    const auto match = [&] {
        player.Send(Join());
        return player.NextFrame()["args"]["matchId"];
    };
    player.Send(Report(id, match(), 1, 3));
    EXPECT_EQ(player.NextFrame()["args"]["scoreDelta"], Json(12));
    EXPECT_EQ(score(), Json(12));
    player.Send(Report(id, match(), 3, 3));
    EXPECT_EQ(player.NextFrame()["args"]["scoreDelta"], Json(-12));
    EXPECT_EQ(score(), Json(12));
}

TEST(ArenaService, RefusesTheResultOfAMatchThatWasNotMadeForThePlayerAndMovesNoPoints) {
    Stand stand;
    services::Server& server = stand.Start();
    std::vector<std::string> ids;
    // The loop variable is a std::string because the body is joined with +, which two plain
    // literals would not allow.
    for (const std::string user : {"u1", "u2"}) {
        const auto registered = stand.client->Post(
            "/pvp/players", R"({"player":{"user_id":")" + user + R"(","name":"N"}})", "application/json");
        ASSERT_TRUE(registered);
        ids.push_back(Json::Parse(registered->body)["player"]["id"].AsString());
    }
    Player ann(server, ids[0]);
    Player bob(server, ids[1]);
    ASSERT_TRUE(ann.Connect() && bob.Connect());
    ann.Send(Join());
    // The id is known to the server as Ann's, since her connection searched for it; Bob borrows it
    // below.
    const Json annsMatch = ann.NextFrame()["args"]["matchId"];
    // A match no search made, and Ann's match reported by Bob; then Ann's own, which counts.
    for (auto [player, id, match] : {std::tuple{&ann, ids[0], Json("m999")}, std::tuple{&bob, ids[1], annsMatch}}) {
        player->Send(Report(id, match, 1, 6));
        EXPECT_EQ(player->NextFrame()["args"]["success"], Json(false)) << match.AsString();
    }
    // Read before Ann's valid report, which would raise her score; at this point both must still
    // stand at 0.
    for (const std::string& id : ids) {
        EXPECT_EQ(Json::Parse(stand.Get("/pvp/players/" + id + "/rankings/global/member")->body)["score"], Json(0));
    }
    // Bob's refused attempt has not used the match up: its owner can still report it.
    ann.Send(Report(ids[0], annsMatch, 1, 3));
    EXPECT_EQ(ann.NextFrame()["args"]["success"], Json(true));
}

TEST(ArenaService, CountsTheResultOverThePlayersTheMatchWasMadeWithWhateverTheReportSays) {
    Stand stand;
    services::Server& server = stand.Start();
    Player player(server, "p5");
    ASSERT_TRUE(player.Connect());
    // The opponents are empty objects because their number is what counts here: five of them and
    // the player make six places.
    const std::string fiveOpponents =
        R"(body:{"type":"matchmaking.matchFound","args":{"matchId":"m900","opponents":[{},{},{},{},{}]}})";
    // How the match is found, the place and the count reported, and what the report is worth: a first place is
    // worth 6 points for each other player, and a place beyond the match's players is no place.
    const struct {
        std::string join;
        int place, reported;
        bool success;
        int delta;
    } cases[] = {
        {"empty", 1, 6, true, 0},
        {"empty", 2, 6, false, 0},
        {"", 1, 6, true, 12},
        {"", 1, 1, true, 12},
        {"", 4, 6, false, 0},
        {"", -1, 6, true, -12},
        {fiveOpponents, 1, 2, true, 30},
    };
    // With no opponents there is one place, worth 6 x 0 = 0, and place 2 is refused. With the
    // usual two, place 1 gives 12 even if one player is reported, place 4 is refused though six
    // are reported, and -1 costs what last place does. With five, place 1 gives 6 x 5 = 30 though
    // two are reported.
    for (const auto& [join, place, reported, success, delta] : cases) {
        SCOPED_TRACE(join + " " + std::to_string(place) + " of " + std::to_string(reported));
        server.Fail("matchmaking.joinArena", join);
        player.Send(Join());
        // All cases share one connection, so each turn must read both of its answers, or the next
        // case would compare a leftover frame.
        const Json found = player.NextFrame();
        player.Send(Report("p5", found["args"]["matchId"], place, reported));
        const Json answer = player.NextFrame()["args"];
        EXPECT_EQ(answer["success"], Json(success));
        if (success) {
            EXPECT_EQ(answer["scoreDelta"], Json(delta));
        }
    }
}

TEST(ArenaService, AnswersBadFramesWithAnErrorAndGoesOn) {
    Stand stand;
    services::Server& server = stand.Start();
    Player player(server, "p2");
    ASSERT_TRUE(player.Connect());
    // Three depths of damage: text that is no JSON, a route that is no string, and a known route
    // without its args.
    for (const std::string bad : {"not json", R"({"route": 3})", R"({"route": "match.reportArenaResult"})"}) {
        player.SendText(bad);
        EXPECT_EQ(player.NextFrame()["type"].AsString(), "Error") << bad;
    }
    // Well-formed reports get a refusal instead of an Error frame: first one in another player's
    // name, then fourth place of two in a match this player never searched for.
    player.Send(Report("someone else", "m1", 1, 2));
    EXPECT_EQ(player.NextFrame()["args"]["success"], Json(false));
    player.Send(Report("p2", "m1", 4, 2));
    EXPECT_EQ(player.NextFrame()["args"]["success"], Json(false));
    // A search that succeeds on the same connection proves that none of the five frames before it
    // ended the connection or left it unusable.
    player.Send(Join());
    EXPECT_EQ(player.NextFrame()["type"].AsString(), "matchmaking.matchFound");
}

TEST(ArenaService, ServesTheFailuresOfEachRoute) {
    Stand stand;
    services::Server& server = stand.Start();
    {
        server.Fail("matchmaking.joinArena", "stall:600");
        Player silent(server, "p3");
        ASSERT_TRUE(silent.Connect());
        silent.Send(Join());
        // Next gives an empty string when nothing arrives within the wait, so this asserts
        // silence. The block then ends the connection before the failure is changed.
        EXPECT_EQ(silent.Next(std::chrono::milliseconds(1500)), "");
    }
    {
        // Replaces the stall set for the same route: the search is answered again, with a match
        // that has no opponents.
        server.Fail("matchmaking.joinArena", "empty");
        Player lonely(server, "p3");
        ASSERT_TRUE(lonely.Connect());
        lonely.Send(Join());
        EXPECT_TRUE(lonely.NextFrame()["args"]["opponents"].AsArray().empty());
    }
    server.Fail("matchmaking.joinArena", "");
    server.Fail("match.open", "503");
    // This connection opens although match.open is set to fail, because a player without a match
    // opens matchmaking. Once his search is answered, his next connection counts as opening the
    // match and meets the 503.
    Player search(server, "p4");
    ASSERT_TRUE(search.Connect());
    search.Send(Join());
    search.NextFrame();
    Player refused(server, "p4");
    EXPECT_FALSE(refused.Connect());
    // 1006 is the WebSocket code for a connection that ended without a close frame, as a refused
    // upgrade does.
    EXPECT_EQ(refused.Next(), "closed 1006");

    server.Fail("match.open", "");
    server.Fail("match.reportArenaResult", "empty");
    search.Send(Join());
    const Json matchId = search.NextFrame()["args"]["matchId"];
    Player unanswered(server, "p4");
    ASSERT_TRUE(unanswered.Connect());
    unanswered.Send(Report("p4", matchId, 1, 2));
    // For a report, "empty" means no answer at all, unlike the search, where it means a match
    // without opponents.
    EXPECT_EQ(unanswered.Next(std::chrono::milliseconds(1500)), "");
}

}  // namespace
