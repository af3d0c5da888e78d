// The arena's ranking service: players keyed by their user id, their points in the weekly event, the rankings, and the
// prizes of each finished week. Weeks are numbered from 1970-01-01 (a Thursday) by the services' clock; when one
// turns, the old week's players are ranked, their prizes made by the authored tiers, and every score starts again at 0.
//
// Scores live in the table pvp_players, which the arena's match services update too.

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/json_reader.h"
#include "services/clan_prizes.h"
#include "services/clock.h"
#include "services/content.h"
#include "services/ranking_helpers.h"
#include "services/service.h"
#include "services/store.h"

namespace services {
namespace {

// Answers the arena's requests from three tables, with a player's current rank worked out by a
// query whenever it is needed rather than stored with the player. Open builds one Ranking that the
// handlers share, and wraps those that need a registered player so that they first turn the week
// and then load the player's row. Nothing else here closes a week: the first such request, or a
// registration, after the turn writes the prizes and resets the scores. Rows travel as lists of
// texts, so the column order of a SELECT is a contract with the methods that index its rows.
constexpr const char* TiersFile = "pvp/tiers.json";
/// The service works out the prizes this long after a week has turned.
constexpr int64_t ProcessingSeconds = 600;
constexpr int TopRows = 10;
constexpr int NeighbourRows = 2;  // on either side
constexpr int Conflict = 409;

// Week 0 begins at 1970-01-01 00:00 and the others on later Thursdays at midnight by the clock;
// second 1000000 falls in week 1. TurnWeeks and Processing both use this, so they agree on the
// moment of the turn.
int64_t WeekOf(engine::DateTime utc) {
    return WeeksSince(engine::DateTime::UnixEpoch(), utc);
}

// Holds the store and the clock by reference, so both must outlive it. No score is cached: the
// methods query the table again, so changes that other services make to pvp_players count from the
// next query on.
class Ranking {
public:
    Ranking(Store& store, Clock& clock, RankTiers tiers, ClanTiers clanTiers, std::vector<Rival> rivals)
        : _store(store),
          _clock(clock),
          _tiers(std::move(tiers)),
          _clanTiers(std::move(clanTiers)),
          _rivals(std::move(rivals)) {
        // Columns that an INSERT leaves out must be nullable or have a default: neither Register
        // nor the rivals below give a clan, renamed_at or last_score_index.
        _store.Run(
            "CREATE TABLE IF NOT EXISTS pvp_players (id TEXT PRIMARY KEY, user_id TEXT NOT NULL UNIQUE,"
            " public_id TEXT NOT NULL, name TEXT NOT NULL, country_code TEXT, clan_id TEXT, clan_name TEXT,"
            " score INTEGER NOT NULL DEFAULT 0, last_score_index INTEGER NOT NULL DEFAULT -1,"
            " current_patent INTEGER NOT NULL DEFAULT 0, renamed_at INTEGER, joined_at INTEGER NOT NULL)");
        // Tier and rank are kept with the prize because the scores they came from are cleared in
        // the same transaction that writes it.
        _store.Run(
            "CREATE TABLE IF NOT EXISTS pvp_prizes (id TEXT PRIMARY KEY, player TEXT NOT NULL, week INTEGER NOT NULL,"
            " tier INTEGER NOT NULL, rank INTEGER NOT NULL, collected INTEGER NOT NULL DEFAULT 0)");
        // The CHECK allows one row at most, so the statements that read or update the week need no
        // WHERE.
        _store.Run("CREATE TABLE IF NOT EXISTS pvp_weeks (id INTEGER PRIMARY KEY CHECK (id = 0), week INTEGER)");
        // Rivals are ordinary rows, so they take up ranks and win prizes like players. Their ids
        // come from their place in the file; IGNORE leaves a row from an earlier start as it is,
        // so an entry moved to another place meets the name already stored there. With joined_at 0
        // they are listed before registered players of equal score.
        for (size_t i = 0; i < _rivals.size(); ++i) {
            _store.Run(
                "INSERT OR IGNORE INTO pvp_players (id, user_id, public_id, name, country_code, score, joined_at)"
                " VALUES (?, ?, ?, ?, ?, ?, 0)",
                {fmt::format("rival{}", i + 1), ArenaRivalUserId(i), fmt::format("rivalpub{}", i + 1), _rivals[i].name,
                 _rivals[i].countryCode, std::to_string(_rivals[i].score)});
        }
    }

    /// Closes every week that has ended since the last request, and gives the current one.
    int64_t TurnWeeks() {
        const int64_t now = WeekOf(_clock.Now());
        // Prizes, cleared scores and the new week number belong in one transaction. If the prizes
        // were kept without the new number, the next request would close the same week again and
        // its prize ids would collide with those already stored.
        _store.Transaction([&] {
            const auto stored = _store.Run("SELECT week FROM pvp_weeks");
            // A new store has no finished week to close, so the first call only notes the current
            // one.
            if (stored.empty()) {
                _store.Run("INSERT INTO pvp_weeks (id, week) VALUES (0, ?)", {std::to_string(now)});
                return;
            }
            const int64_t last = ToLong(stored[0][0]);
            // Besides the usual case of the same week, this covers a clock set back: nothing is
            // closed or reset until it passes the stored week.
            if (now <= last) {
                return;
            }
            // Only the week that was played has scores; those skipped in between had none.
            int position = 0;
            for (const Store::Row& row :
                 _store.Run("SELECT id, score FROM pvp_players WHERE score > 0 ORDER BY score DESC, joined_at, id")) {
                // Counts every scorer, also one whose rank earns no tier, so the id made of week
                // and position, such as 2900-3, cannot occur twice.
                ++position;
                // Taken from the table and not from the position, so that equal scores share a
                // rank: 50, 40, 40, 10 have positions 1 to 4 but ranks 1, 2, 2, 4. It needs the
                // scores unchanged until the loop is done.
                const int rank = RankOfScore(static_cast<int>(ToLong(row[1])));
                const int tier = _tiers.TierOf(rank);
                if (tier >= 0) {
                    _store.Run("INSERT INTO pvp_prizes (id, player, week, tier, rank) VALUES (?, ?, ?, ?, ?)",
                               {fmt::format("{}-{}", last, position), row[0], std::to_string(last),
                                std::to_string(tier), std::to_string(rank)});
                }
            }
            // Stays ahead of the reset, while pvp_players still holds the scores of the week being
            // closed.
            AwardArenaClanPrizes(_store, last, _clanTiers);
            _store.Run("UPDATE pvp_players SET score = 0, last_score_index = -1");
            // The reset has just set the rivals to 0 as well; this gives them back their authored
            // points for the new week.
            for (size_t i = 0; i < _rivals.size(); ++i) {
                _store.Run("UPDATE pvp_players SET score = ? WHERE id = ?",
                           {std::to_string(_rivals[i].score), fmt::format("rival{}", i + 1)});
            }
            _store.Run("UPDATE pvp_weeks SET week = ?", {std::to_string(now)});
        });
        return now;
    }

    bool Processing() const {
        const engine::DateTime now = _clock.Now();
        // Since WeekOf rounds down, the difference runs from 0 to 604799: second 599 of a week
        // still counts as processing, second 600 does not. The prizes themselves are already
        // written by TurnWeeks; only the answer of Prize waits for this.
        return UnixSeconds(now) - WeekOf(now) * WeekSeconds < ProcessingSeconds;
    }

    // The methods that take a player's row index it by this column order: 0 is the id, 6 the
    // score, 9 renamed_at. Add new columns at the end, or change those indexes too. Row takes the
    // shorter rows of Ordered instead.
    std::optional<Store::Row> Player(const std::string& id) {
        auto rows = _store.Run(
            "SELECT id, user_id, public_id, clan_id, clan_name, name, score, last_score_index, current_patent,"
            " renamed_at, country_code FROM pvp_players WHERE id = ?",
            {id});
        return rows.empty() ? std::nullopt : std::optional(rows[0]);
    }

    static engine::Json PlayerObject(const Store::Row& row) {
        engine::Json player = engine::Json::Object{};
        player.Set("id", row[0]);
        player.Set("user_id", row[1]);
        player.Set("public_id", row[2]);
        // A player without a clan has an empty text here, which is sent as an empty Json value and
        // not as "".
        player.Set("clan_id", row[3].empty() ? engine::Json() : engine::Json(row[3]));
        player.Set("clan_name", row[4].empty() ? engine::Json() : engine::Json(row[4]));
        player.Set("name", row[5]);
        player.Set("score", ToLong(row[6]));
        player.Set("lastScoreIndex", ToLong(row[7]));
        player.Set("current_patent", ToLong(row[8]));
        return engine::Json::Object{{"player", player}};
    }

    Reply Register(const Request& request) {
        // Registration does not pass through forPlayer, so it turns the week itself.
        TurnWeeks();
        std::string problem;
        const std::optional<engine::Json> body = ObjectBody(request, problem);
        if (!body) {
            return Reply::Error(400, problem);
        }
        const engine::Json& player = (*body)["player"];
        const engine::Json& userId = player["user_id"];
        const engine::Json& country = player["country_code"];
        if (!IsName(userId)) {
            return Reply::Error(400, "player.user_id: expected a text");
        }
        if (!IsName(player["name"])) {
            return Reply::Error(400, "player.name: expected a name");
        }
        if (!country.IsNull() && !country.IsString()) {
            return Reply::Error(400, "player.country_code: expected a text or null");
        }
        Reply reply;
        // Looking for the user and adding him happen in one transaction, so the count that makes
        // the new id still holds when the row is inserted.
        _store.Transaction([&] {
            const auto known = _store.Run("SELECT id FROM pvp_players WHERE user_id = ?", {userId.AsString()});
            if (!known.empty()) {
                // A user who registers again gets his existing record along with the 409, so the
                // client can learn its player id from either answer.
                reply = Reply::Json(PlayerObject(*Player(known[0][0])), Conflict);
                return;
            }
            // Rivals are counted too: with 3 of them, the first user to register becomes p4 and
            // pub4. The scheme relies on rows staying in the table, since a smaller count would
            // give out an id already in use.
            const int64_t count = ToLong(_store.Run("SELECT COUNT(*) FROM pvp_players")[0][0]);
            const std::string id = fmt::format("p{}", count + 1);
            _store.Run(
                "INSERT INTO pvp_players (id, user_id, public_id, name, country_code, joined_at)"
                " VALUES (?, ?, ?, ?, ?, ?)",
                {id, userId.AsString(), fmt::format("pub{}", count + 1), player["name"].AsString(),
                 country.IsString() ? country.AsString() : "", std::to_string(UnixSeconds(_clock.Now()))});
            reply = Reply::Json(PlayerObject(*Player(id)), 201);
        });
        return reply;
    }

    Reply Rename(const Request& request) {
        std::string problem;
        const std::optional<engine::Json> body = ObjectBody(request, problem);
        if (!body) {
            return Reply::Error(400, problem);
        }
        const engine::Json& name = (*body)["player"]["name"];
        if (!IsChosenName(name)) {
            return Reply::Error(400, "player.name: expected a name that a player may choose");
        }
        Reply reply;
        _store.Transaction([&] {
            const std::optional<Store::Row> player = Player(request.captures.at(0));
            if (!player) {
                reply = Reply::Error(404, "no such player");
                return;
            }
            const int64_t now = UnixSeconds(_clock.Now());
            // An empty renamed_at means never renamed, and must be tested first because ToLong
            // would turn it into 0. After a rename at second 1000, second 1059 is refused with the
            // time of that rename, and second 1060 is accepted.
            if (!(*player)[9].empty() && now - ToLong((*player)[9]) < RenameSeconds) {
                reply = Reply::Json(engine::Json::Object{{"lastUpdated", ToLong((*player)[9])}}, 403);
                return;
            }
            _store.Run("UPDATE pvp_players SET name = ?, renamed_at = ? WHERE id = ?",
                       {name.AsString(), std::to_string(now), (*player)[0]});
            // Read again after the update, so that the answer carries the new name.
            reply = Reply::Json(PlayerObject(*Player((*player)[0])));
        });
        return reply;
    }

    // One more than the number of players with strictly more points, so equals share the better
    // rank and the ranks after them are skipped. Players at 0 all share the rank after the last
    // scorer; callers test for a score above 0 before they look up a tier.
    int RankOfScore(int score) {
        return 1 + static_cast<int>(ToLong(
                       _store.Run("SELECT COUNT(*) FROM pvp_players WHERE score > ?", {std::to_string(score)})[0][0]));
    }

    // Takes a row of Ordered, not of Player: id, name, score, country code. The reward is left out
    // for a player without points, even where the rank would have a tier, and so is an empty
    // country.
    engine::Json Row(const Store::Row& row) {
        const int score = static_cast<int>(ToLong(row[2]));
        const int rank = RankOfScore(score);
        engine::Json entry = engine::Json::Object{};
        entry.Set("rank", rank);
        entry.Set("name", row[1]);
        entry.Set("score", score);
        if (const int tier = score > 0 ? _tiers.TierOf(rank) : -1; tier >= 0) {
            entry.Set("reward", tier);
        }
        if (!row[3].empty()) {
            entry.Set("country_code", row[3]);
        }
        return entry;
    }

    /// The player's rank, tier and the points missing to the next better tier (-1 for none).
    engine::Json Standing(const Store::Row& player) {
        const int score = static_cast<int>(ToLong(player[6]));
        const int rank = RankOfScore(score);
        const int tier = score > 0 ? _tiers.TierOf(rank) : -1;
        int next = -1;
        // Tiers are numbered from 0, the best, so the better one is one lower. A player without a
        // tier aims at the last, and one already in tier 0 gets -1 here, which leaves next at -1.
        const int better = tier < 0 ? _tiers.Count() - 1 : tier - 1;
        if (better >= 0) {
            // The score that ranks at the better tier's last place; one more point passes it.
            // The open tier takes anyone who scores, as does a tier with places left.
            const int lastRank = _tiers.LastRank(better);
            const auto rows = lastRank == 0
                                  ? std::vector<Store::Row>{}
                                  : _store.Run("SELECT score FROM pvp_players ORDER BY score DESC LIMIT 1 OFFSET ?",
                                               {std::to_string(lastRank - 1)});
            // With tiers ending at ranks 1 and 10 and then open, a player with 40 points at rank
            // 12 is in tier 2. If the tenth highest score is 55, he needs 55 - 40 + 1 = 16 points:
            // at 56, at most nine players are ahead. For a player at 0 the better tier is the open
            // one, the threshold is 0 and the answer is 1.
            const int threshold = rows.empty() ? 0 : static_cast<int>(ToLong(rows[0][0]));
            next = std::max(threshold - score + 1, 1);
        }
        engine::Json standing = engine::Json::Object{};
        standing.Set("rank", rank);
        standing.Set("prize", tier);
        standing.Set("nextPrizeScore", next);
        return standing;
    }

    // The same order in which TurnWeeks goes through the scorers. The join time and id settle
    // ties, so equal players keep their places from one request to the next.
    std::vector<Store::Row> Ordered() {
        return _store.Run("SELECT id, name, score, country_code FROM pvp_players ORDER BY score DESC, joined_at, id");
    }

    Reply Member(const Store::Row& player) {
        engine::Json answer = engine::Json::Object{};
        answer.Set("rank", RankOfScore(static_cast<int>(ToLong(player[6]))));
        answer.Set("score", ToLong(player[6]));
        return Reply::Json(answer);
    }

    Reply Top(const Store::Row& player) {
        engine::Json rows = engine::Json::Array{};
        for (const Store::Row& row : Ordered()) {
            if (static_cast<int>(rows.AsArray().size()) == TopRows) {
                break;
            }
            rows.Add(Row(row));
        }
        // The player's own standing goes along, so he sees his rank even when he is not among the
        // rows.
        return Reply::Json(engine::Json::Object{{"top", rows}, {"player", Standing(player)}});
    }

    Reply Neighbours(const Store::Row& player) {
        const std::vector<Store::Row> ordered = Ordered();
        const auto at = std::ranges::find_if(ordered, [&](const Store::Row& row) { return row[0] == player[0]; });
        const int position = static_cast<int>(at - ordered.begin());
        engine::Json rows = engine::Json::Array{};
        // The window is cut off at the ends of the list, not moved: of 8 players, the first sees
        // indexes 0 to 2, the one at index 4 sees 2 to 6 and the last sees 5 to 7. The size
        // becomes an int before 1 is taken off, so an empty list gives -1 and no row.
        for (int index = std::max(position - NeighbourRows, 0);
             index <= std::min(position + NeighbourRows, static_cast<int>(ordered.size()) - 1); ++index) {
            rows.Add(Row(ordered[static_cast<size_t>(index)]));
        }
        return Reply::Json(engine::Json::Object{{"neighbors", rows}, {"player", Standing(player)}});
    }

    Reply Prize(const Store::Row& player) {
        if (Processing()) {
            return Reply::Json(engine::Json::Object{{"worker", "processing"}});
        }
        // Gives one prize at a time, the oldest week first; the next one shows only after this one
        // has been collected.
        const auto prizes = _store.Run(
            "SELECT id, tier, rank, week FROM pvp_prizes WHERE player = ? AND collected = 0 ORDER BY week, id LIMIT 1",
            {player[0]});
        if (prizes.empty()) {
            return Reply::Json(engine::Json::Object{});
        }
        engine::Json prize = engine::Json::Object{};
        prize.Set("id", prizes[0][0]);
        prize.Set("index", ToLong(prizes[0][1]));
        prize.Set("rank", ToLong(prizes[0][2]));
        // The week goes out as a text, while index and rank go out as numbers.
        prize.Set("tournament", prizes[0][3]);
        return Reply::Json(engine::Json::Object{{"prize", prize}});
    }

    Reply Collect(const Store::Row& player, const std::string& prize) {
        // Stands unless the transaction below finds an uncollected prize, so an unknown id,
        // another player's prize and a second collection all get the same answer.
        Reply reply = Reply::Error(404, "no such prize, or collected already");
        _store.Transaction([&] {
            // Matching the player as well as the id keeps one player from collecting the prize of
            // another.
            const auto found =
                _store.Run("SELECT collected FROM pvp_prizes WHERE id = ? AND player = ?", {prize, player[0]});
            if (!found.empty() && found[0][0] == "0") {
                _store.Run("UPDATE pvp_prizes SET collected = 1 WHERE id = ?", {prize});
                reply = Reply::Json(engine::Json::Object{});
            }
        });
        return reply;
    }

    Reply SetScore(const Store::Row& player, const Request& request) {
        std::string problem;
        const std::optional<engine::Json> body = ObjectBody(request, problem);
        if (!body) {
            return Reply::Error(400, problem);
        }
        const engine::Json& score = (*body)["score"];
        // The type is tested first, so AsInteger is only asked of an integer. The upper bound is
        // there because Row, Standing and TurnWeeks cast the stored score to int.
        if (!score.IsInteger() || score.AsInteger() < 0 || score.AsInteger() > std::numeric_limits<int>::max()) {
            return Reply::Error(400, "score: expected a whole number, at least 0");
        }
        _store.Run("UPDATE pvp_players SET score = ? WHERE id = ?", {std::to_string(score.AsInteger()), player[0]});
        return Reply::Json(engine::Json::Object{});
    }

private:
    Store& _store;
    Clock& _clock;
    RankTiers _tiers;
    ClanTiers _clanTiers;
    std::vector<Rival> _rivals;
};

void Open(Routes& routes, Context& context) {
    // Content made for another service's test may leave the tiers out: one tier then pays everyone who scored.
    const bool authored = std::filesystem::exists(context.content.Root() / TiersFile);
    // The handlers below capture this pointer, which keeps the Ranking alive after Open has
    // returned.
    auto ranking = std::make_shared<Ranking>(context.store, context.clock,
                                             authored ? RankTiers(context.content.Read(TiersFile)) : RankTiers::Open(),
                                             ClanTiers(context.content), ReadRivals(context.content, ArenaRivalsFile));

    // Every route below a player answers 404 for one that is not registered, and for an unknown ranking.
    const auto forPlayer = [ranking](auto answer) {
        // The week turns before the row is read; the other way round, the first request of a new
        // week would answer with the score of the old one.
        return [ranking, answer](const Request& request) {
            ranking->TurnWeeks();
            const std::optional<Store::Row> player = ranking->Player(request.captures.at(0));
            if (!player) {
                return Reply::Error(404, "no such player");
            }
            return answer(*ranking, *player, request);
        };
    };
    const std::string player = "/pvp/players/([^/]+)";
    // Both names lead to the same handlers, which do not look at the second capture, so global and
    // arena give the same ranking.
    const std::string ranked = player + "/rankings/(global|arena)";

    routes.Address("environments.pvp.staging", "/pvp/");
    routes.Post("pvp.register", "/pvp/players",
                [ranking](const Request& request) { return ranking->Register(request); });
    routes.Put("pvp.rename", player, [ranking](const Request& request) { return ranking->Rename(request); });
    routes.Get("pvp.member", ranked + "/member",
               forPlayer([](Ranking& ranking, const Store::Row& row, const Request&) { return ranking.Member(row); }));
    routes.Get("pvp.top", ranked + "/top/",
               forPlayer([](Ranking& ranking, const Store::Row& row, const Request&) { return ranking.Top(row); }));
    routes.Get("pvp.rank", ranked + "/rank/", forPlayer([](Ranking& ranking, const Store::Row& row, const Request&) {
                   return ranking.Neighbours(row);
               }));
    routes.Get("pvp.prize", player + "/prize",
               forPlayer([](Ranking& ranking, const Store::Row& row, const Request&) { return ranking.Prize(row); }));
    routes.Delete("pvp.collect", player + "/prize/([^/]+)",
                  forPlayer([](Ranking& ranking, const Store::Row& row, const Request& request) {
                      // Capture 0 is the player, already used by forPlayer, and capture 1 is the
                      // id of the prize.
                      return ranking.Collect(row, request.captures.at(1));
                  }));
    routes.Put("pvp.score", player + "/debugSetScore",
               forPlayer([](Ranking& ranking, const Store::Row& row, const Request& request) {
                   return ranking.SetScore(row, request);
               }));
    // Takes no player and stores nothing: whatever the body, the answer is an empty object.
    routes.Put("pvp.elo", "/pvp/players/", [](const Request&) { return Reply::Json(engine::Json::Object{}); });
}

// Open is not called by name here; this object's constructor receives it while the program's
// static objects are being initialised.
const Registration registration("pvp", Open);

}  // namespace
}  // namespace services
