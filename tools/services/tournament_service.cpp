// The tournament service: each player's tournament record, the week's score built from indexed score deltas, the
// week's ranking, and the prizes that the ranks of a finished week earn. Weeks are numbered from the services' clock,
// Mondays 00:00 UTC since 2016-05-30. The rank tiers of the prizes are authored in tournament/rank_tiers.json, one
// for each rank reward tier of the game, best first. The rivals of tournament/rivals.json are in every week with
// their points, so that a lone player sees a ranking; they take ranks, and win nothing.

#include <algorithm>

#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/format.h"
#include "services/clan_prizes.h"
#include "services/clock.h"
#include "services/content.h"
#include "services/ranking_helpers.h"
#include "services/service.h"
#include "services/store.h"

namespace services {
namespace {

constexpr const char* TiersFile = "tournament/rank_tiers.json";
constexpr const char* RivalsFile = "tournament/rivals.json";
/// While the prizes of the week that just ended are worked out.
constexpr int64_t ProcessingSeconds = 600;
constexpr int TopRows = 10;
constexpr int NeighbourRows = 2;
constexpr int Conflict = 409;
constexpr size_t MaxNameLength = 64;
// Bounds the week's total as well: indexes from 0 to MaxScoreIndex allow at most 2^30 accepted
// deltas, so a score stays below about 1.08e15, far inside int64_t.
constexpr int64_t MaxDelta = 1'000'000;
/// The game adds one to its score index at every load and at every delta, and reads the last one back as a 32-bit
/// number. No week of play comes near this bound, and an index taken at it leaves half that range above it unused: a
/// game that reached it through a damaged save would still find an index for every later delta of the week.
constexpr int64_t MaxScoreIndex = (int64_t{1} << 30) - 1;

// Week 0 starts here and week 1 on 2016-06-06. The week numbers in the tables count from this
// moment, so moving it would shift the rows already stored.
const engine::DateTime FirstWeek(2016, 5, 30, 0, 0, 0, engine::DateTimeKind::Utc);

/// The ranks [first, last] of one tier; a last of 0 has no end.
struct Tier {
    int first = 1;
    int last = 0;
};

// Checks that the tiers cover each rank once, without gaps, and that only the final one is
// endless; TierOf and StandingObject rely on this. For 1 to 1, 2 to 3 and 4 without an end, the
// expected first ranks are 1, 2 and 4.
std::vector<Tier> ReadTiers(const Content& content) {
    const engine::JsonReader file = content.Read(TiersFile);
    file.AllowOnly({"tiers"});
    std::vector<Tier> tiers;
    for (const engine::JsonReader& tier : file["tiers"].Elements()) {
        tier.AllowOnly({"first", "last"});
        Tier read{.first = static_cast<int>(tier["first"].Int()),
                  .last = tier.Find("last") ? static_cast<int>(tier["last"].Int()) : 0};
        const int expected = tiers.empty() ? 1 : tiers.back().last + 1;
        // The second test is needed because an endless tier has last 0, which makes the expected
        // rank 1 again: a following tier that starts at 1 would pass the first test.
        if (read.first != expected || (!tiers.empty() && tiers.back().last == 0)) {
            tier["first"].Fail(fmt::format("expected {}: tiers follow each other from rank 1", expected));
        }
        if (read.last != 0 && read.last < read.first) {
            tier["last"].Fail("expected a rank at or after the first");
        }
        tiers.push_back(read);
    }
    if (tiers.empty() || tiers.back().last != 0) {
        file["tiers"].Fail("expected tiers from rank 1, the last without an end");
    }
    return tiers;
}

int64_t WeekOf(engine::DateTime now) {
    const int64_t seconds = (now - FirstWeek).Ticks() / engine::TicksPerSecond;
    // Division truncates towards zero, so times before FirstWeek need the second form to round
    // down. With W for WeekSeconds, -1 and -W seconds both give week -1, and -W - 1 gives week -2.
    return seconds >= 0 ? seconds / WeekSeconds : -1 - (-seconds - 1) / WeekSeconds;
}

int64_t SecondsIntoWeek(engine::DateTime now) {
    return (now - FirstWeek).Ticks() / engine::TicksPerSecond - WeekOf(now) * WeekSeconds;
}

/// A whole number given as a JSON integer; none for text, even of digits, as the game never sends one.
std::optional<int64_t> WholeNumber(const engine::Json& value) {
    return value.IsInteger() ? std::optional(value.AsInteger()) : std::nullopt;
}

/// The body as a JSON object, and its member `outer` as one.
std::optional<engine::Json> Member(const Request& request, std::string_view outer) {
    engine::Json body;
    try {
        body = engine::Json::Parse(request.body);
    } catch (const engine::Error&) {
        return std::nullopt;
    }
    const engine::Json* member = body.Find(outer);
    if (!member || !member->IsObject()) {
        return std::nullopt;
    }
    // A copy, because member points into body, which ends with this call.
    return *member;
}

std::optional<std::string> ValidName(const engine::Json& player) {
    const engine::Json& name = player["name"];
    if (!name.IsString() || name.AsString().empty() || name.AsString().size() > MaxNameLength) {
        return std::nullopt;
    }
    return name.AsString();
}

// What changes lives in the store, so this class has no lock of its own. Handlers that read and
// then write do both in one Transaction, and the helpers called there use the store again, which
// its recursive lock allows. Weeks are closed on demand by a Prize request, not by a timer.
class Tournament {
public:
    Tournament(Store& store, Clock& clock, std::vector<Tier> tiers, ClanTiers clanTiers, std::vector<Rival> rivals)
        : _store(store),
          _clock(clock),
          _tiers(std::move(tiers)),
          _clanTiers(std::move(clanTiers)),
          _rivals(std::move(rivals)) {
        // Existing tables are kept, so records last over a restart. This one needs SQLite's
        // implicit rowid, which Ranking uses as the order of registration. A renamed_at of 0 means
        // never renamed.
        _store.Run(
            "CREATE TABLE IF NOT EXISTS tournament_players (id TEXT PRIMARY KEY, user_id TEXT NOT NULL UNIQUE,"
            " name TEXT NOT NULL, renamed_at INTEGER NOT NULL DEFAULT 0)");
        // The ON CONFLICT clause in ScoreDelta needs exactly this primary key. A new week has no
        // row yet, so a player starts it from score 0 and index -1.
        _store.Run(
            "CREATE TABLE IF NOT EXISTS tournament_scores (player TEXT NOT NULL, week INTEGER NOT NULL,"
            " score INTEGER NOT NULL, last_index INTEGER NOT NULL, PRIMARY KEY (player, week))");
        // The tier is the position in _tiers, 0 being the best. Collected rows stay, because
        // CloseWeeksBefore looks for them before it gives a prize for the same week.
        _store.Run(
            "CREATE TABLE IF NOT EXISTS tournament_prizes (id TEXT PRIMARY KEY, player TEXT NOT NULL,"
            " week INTEGER NOT NULL, tier INTEGER NOT NULL, rank INTEGER NOT NULL, collected INTEGER NOT NULL)");
        _store.Run("CREATE TABLE IF NOT EXISTS tournament_closed_weeks (week INTEGER PRIMARY KEY)");
    }

    // A known user_id gets 409 with the existing record, whose name stays as it was whatever name
    // the request carries. Lookup and insert share a transaction, so two requests with the same
    // new user_id make one player.
    Reply Register(const Request& request) {
        const std::optional<engine::Json> player = Member(request, "player");
        const std::string userId = player ? VantorText((*player)["user_id"]) : "";
        const std::optional<std::string> name = player ? ValidName(*player) : std::nullopt;
        if (userId.empty() || userId.size() > MaxNameLength || !name) {
            return Reply::Error(400, "player: expected a user_id and a name of 1 to 64 bytes");
        }
        Reply reply;
        _store.Transaction([&] {
            const auto known = _store.Run("SELECT id FROM tournament_players WHERE user_id = ?", {userId});
            if (!known.empty()) {
                reply = Reply::Json(PlayerObject(known[0][0]), Conflict);
                return;
            }
            const std::string id = engine::NewGuid(engine::GuidForm::Digits);
            _store.Run("INSERT INTO tournament_players (id, user_id, name) VALUES (?, ?, ?)", {id, userId, *name});
            reply = Reply::Json(PlayerObject(id), 201);
        });
        return reply;
    }

    Reply Rename(const Request& request) {
        const std::string& id = request.captures.at(0);
        const std::optional<engine::Json> player = Member(request, "player");
        if (!player || !IsChosenName((*player)["name"])) {
            return Reply::Error(400, "player.name: expected a name that a player may choose");
        }
        const std::string name = (*player)["name"].AsString();
        Reply reply;
        _store.Transaction([&] {
            const auto known = _store.Run("SELECT renamed_at FROM tournament_players WHERE id = ?", {id});
            if (known.empty()) {
                reply = Reply::Error(404, "no such player");
                return;
            }
            const int64_t now = UnixSeconds(_clock.Now());
            const int64_t renamedAt = std::stoll(known[0][0]);
            // The 0 left by Register lets the first rename through at once. After that, at least
            // RenameSeconds must have passed; a refusal answers with the time of the last rename
            // and does not move it.
            if (renamedAt != 0 && now - renamedAt < RenameSeconds) {
                reply = Reply::Json(engine::Json::Object{{"lastUpdated", renamedAt}}, 403);
                return;
            }
            _store.Run("UPDATE tournament_players SET name = ?, renamed_at = ? WHERE id = ?",
                       {name, std::to_string(now), id});
            reply = Reply::Json(PlayerObject(id));
        });
        return reply;
    }

    // Adds a delta once for each index. With score 300 and last index 4, a delta of 50 at index 7
    // gives 350 and 7, as gaps are allowed; the same request again gets 409 with 350 and 7. A
    // delta of 0 also makes a row, which is enough to be ranked when the week closes.
    Reply ScoreDelta(const Request& request) {
        const std::string& id = request.captures.at(0);
        const std::optional<engine::Json> score = Member(request, "score");
        const std::optional<int64_t> delta = score ? WholeNumber((*score)["delta"]) : std::nullopt;
        const std::optional<int64_t> index = score ? WholeNumber((*score)["index"]) : std::nullopt;
        if (!delta || !index || *delta < 0 || *delta > MaxDelta || *index < 0 || *index > MaxScoreIndex) {
            return Reply::Error(
                400, fmt::format("score: expected a whole delta from 0 to {} and a whole index from 0 to {}", MaxDelta,
                                 MaxScoreIndex));
        }
        Reply reply;
        // Reading and writing must not be split, or two requests at once could start from the same
        // score and one delta would be lost.
        _store.Transaction([&] {
            // The scores table has no foreign key, so this check is what keeps out rows without a
            // player.
            if (!Known(id)) {
                reply = Reply::Error(404, "no such player");
                return;
            }
            const int64_t week = WeekOf(_clock.Now());
            auto [current, lastIndex] = Score(id, week);
            if (*index <= lastIndex) {
                reply = Reply::Json(ScoreObject(current, lastIndex), Conflict);
                return;
            }
            current = std::max<int64_t>(0, current + *delta);
            _store.Run(
                "INSERT INTO tournament_scores (player, week, score, last_index) VALUES (?, ?, ?, ?)"
                " ON CONFLICT (player, week) DO UPDATE SET score = excluded.score, last_index = excluded.last_index",
                {id, std::to_string(week), std::to_string(current), std::to_string(*index)});
            reply = Reply::Json(ScoreObject(current, *index));
        });
        return reply;
    }

    Reply Top(const Request& request) {
        const std::string& id = request.captures.at(0);
        std::vector<Row> rows = Ranking(WeekOf(_clock.Now()));
        engine::Json top = engine::Json::Array{};
        // The list is built before PositionOf runs, which may append a player without a score; the
        // other way round, that player would show up in a list of fewer than 10 rows.
        for (size_t i = 0; i < rows.size() && i < TopRows; ++i) {
            top.Add(RowObject(rows[i], static_cast<int>(i) + 1));
        }
        engine::Json answer = engine::Json::Object{{"top", std::move(top)}};
        if (const std::optional<size_t> position = PositionOf(rows, id)) {
            answer.Set("player", StandingObject(rows, *position));
        } else if (!Known(id)) {
            return Reply::Error(404, "no such player");
        }
        return Reply::Json(answer);
    }

    Reply Rank(const Request& request) {
        const std::string& id = request.captures.at(0);
        std::vector<Row> rows = Ranking(WeekOf(_clock.Now()));
        // Unlike in Top, this comes before the list is built, so a player without a score is
        // appended first and appears among the neighbours.
        const std::optional<size_t> position = PositionOf(rows, id);
        if (!position) {
            return Reply::Error(404, "no such player");
        }
        engine::Json neighbours = engine::Json::Array{};
        // The position is unsigned, so an unchecked subtraction would wrap round near the top. In
        // a long ranking, position 1 gives ranks 1 to 4 and position 5 gives ranks 4 to 8.
        const size_t first = *position > NeighbourRows ? *position - NeighbourRows : 0;
        for (size_t i = first; i < rows.size() && i <= *position + NeighbourRows; ++i) {
            neighbours.Add(RowObject(rows[i], static_cast<int>(i) + 1));
        }
        return Reply::Json(
            engine::Json::Object{{"neighbours", std::move(neighbours)}, {"player", StandingObject(rows, *position)}});
    }

    // Offers the oldest uncollected prize of a finished week, and the same one again until Collect
    // marks it, so asking twice loses nothing. Prizes of several weeks come one at a time.
    Reply Prize(const Request& request) {
        const std::string& id = request.captures.at(0);
        if (!Known(id)) {
            return Reply::Error(404, "no such player");
        }
        const engine::DateTime now = _clock.Now();
        // Applies during the first ten minutes of each week, and holds back uncollected prizes of
        // older weeks too.
        if (SecondsIntoWeek(now) < ProcessingSeconds) {
            return Reply::Json(engine::Json::Object{{"worker", "processing"}});
        }
        const int64_t week = WeekOf(now);
        // Must come before the query, which looks for the prizes made here.
        CloseWeeksBefore(week);
        const auto prizes = _store.Run(
            "SELECT id, tier, rank FROM tournament_prizes WHERE player = ? AND collected = 0 AND week < ?"
            " ORDER BY week LIMIT 1",
            {id, std::to_string(week)});
        if (prizes.empty()) {
            return Reply::Error(404, "no prize");
        }
        return Reply::Json(engine::Json::Object{{"prize", engine::Json::Object{{"id", prizes[0][0]},
                                                                               {"index", std::stoll(prizes[0][1])},
                                                                               {"rank", std::stoll(prizes[0][2])}}}});
    }

    // Unknown prizes, another player's and those already collected share the 404 set beforehand,
    // as the query matches id, player and state together. Check and update share a transaction, so
    // a prize is collected once.
    Reply Collect(const Request& request) {
        const std::string& id = request.captures.at(0);
        const std::string& prize = request.captures.at(1);
        Reply reply = Reply::Error(404, "no such prize, or collected");
        _store.Transaction([&] {
            if (!_store
                     .Run("SELECT 1 FROM tournament_prizes WHERE id = ? AND player = ? AND collected = 0", {prize, id})
                     .empty()) {
                _store.Run("UPDATE tournament_prizes SET collected = 1 WHERE id = ?", {prize});
                reply = Reply::Json(engine::Json::Object{});
            }
        });
        return reply;
    }

private:
    /// A rival's id is empty.
    struct Row {
        std::string id;
        std::string name;
        int64_t score = 0;
    };

    // The integer 42 and the text "42" give the same result and so the same player. Other kinds of
    // value give the empty text, which Register refuses.
    static std::string VantorText(const engine::Json& value) {
        if (value.IsString()) {
            return value.AsString();
        }
        return value.IsInteger() ? std::to_string(value.AsInteger()) : "";
    }

    bool Known(const std::string& id) {
        return !_store.Run("SELECT 1 FROM tournament_players WHERE id = ?", {id}).empty();
    }

    /// The week's score and the last index accepted: 0 and -1 before the first delta.
    std::pair<int64_t, int64_t> Score(const std::string& id, int64_t week) {
        const auto found = _store.Run("SELECT score, last_index FROM tournament_scores WHERE player = ? AND week = ?",
                                      {id, std::to_string(week)});
        if (found.empty()) {
            return {0, -1};
        }
        return {std::stoll(found[0][0]), std::stoll(found[0][1])};
    }

    // The id must exist, as at(0) throws on an empty result; the callers have found or inserted it
    // in the same transaction. Score and index are those of the current week.
    engine::Json PlayerObject(const std::string& id) {
        const auto player = _store.Run("SELECT name FROM tournament_players WHERE id = ?", {id});
        const auto [score, lastIndex] = Score(id, WeekOf(_clock.Now()));
        return engine::Json::Object{
            {"player", engine::Json::Object{
                           {"id", id}, {"name", player.at(0)[0]}, {"score", score}, {"lastScoreIndex", lastIndex}}}};
    }

    static engine::Json ScoreObject(int64_t score, int64_t lastIndex) {
        return engine::Json::Object{{"score", score}, {"lastScoreIndex", lastIndex}};
    }

    /// The rivals and every player who scored in the week, best first; a tie goes to a rival, then to the one who
    /// registered first.
    std::vector<Row> Ranking(int64_t week) {
        std::vector<Row> rows;
        // Rivals go in first because the stable sort keeps this order among equal scores. With a
        // rival at 500, players A and B at 500, A registered first, and C at 800, the result is C,
        // the rival, A, B.
        for (const Rival& rival : _rivals) {
            rows.push_back({"", rival.name, rival.score});
        }
        for (const Store::Row& row : _store.Run(
                 "SELECT p.id, p.name, s.score FROM tournament_scores s JOIN tournament_players p ON p.id = s.player"
                 " WHERE s.week = ? ORDER BY s.score DESC, p.rowid",
                 {std::to_string(week)})) {
            rows.push_back({row[0], row[1], std::stoll(row[2])});
        }
        std::ranges::stable_sort(rows, std::greater<>(), &Row::score);
        return rows;
    }

    /// A player known to the service but without a score this week is placed last, with 0 points.
    std::optional<size_t> PositionOf(std::vector<Row>& rows, const std::string& id) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id == id) {
                return i;
            }
        }
        const auto player = _store.Run("SELECT name FROM tournament_players WHERE id = ?", {id});
        if (player.empty()) {
            return std::nullopt;
        }
        // Appended without a new sort, so it stands even behind a rival with 0 points. The
        // caller's rows grow by one, and the position is valid only in that longer list.
        rows.push_back({id, player[0][0], 0});
        return rows.size() - 1;
    }

    // Takes a rank from 1. The tiers follow each other without gaps, so the first one that does
    // not end before the rank is the right one. With tiers 1 to 1, 2 to 3 and 4 on, rank 3 gives 1
    // and rank 9 gives 2.
    int TierOf(int rank) const {
        for (size_t i = 0; i < _tiers.size(); ++i) {
            if (_tiers[i].last == 0 || rank <= _tiers[i].last) {
                return static_cast<int>(i);
            }
        }
        return static_cast<int>(_tiers.size()) - 1;
    }

    engine::Json RowObject(const Row& row, int rank) const {
        return engine::Json::Object{{"rank", rank}, {"name", row.name}, {"score", row.score}, {"reward", TierOf(rank)}};
    }

    /// The player's rank and tier, and the points that the last rank of the next better tier holds over his.
    engine::Json StandingObject(const std::vector<Row>& rows, size_t position) const {
        const int rank = static_cast<int>(position) + 1;
        const int tier = TierOf(rank);
        int64_t next = -1;
        if (tier > 0) {
            // The better tier has an end, as only the final tier lacks one. The 1 is added because
            // a tie may not win the place. If that tier ends at rank 3, which holds 150 points, a
            // player with 100 needs 150 - 100 + 1 = 51. In the best tier the answer stays -1.
            const size_t lastOfBetter = static_cast<size_t>(_tiers[tier - 1].last) - 1;
            next = lastOfBetter < rows.size() ? rows[lastOfBetter].score - rows[position].score + 1 : 1;
        }
        return engine::Json::Object{{"rank", rank}, {"prize", tier}, {"nextPrizeScore", next}};
    }

    /// Gives the prizes of every week before `week` in which someone scored, once. A week from `week` on that was
    /// closed while the clock stood later is running again: its prizes not yet collected are taken back, to be given by
    /// its final ranks when it ends, and a player who collected one gets none a second time.
    void CloseWeeksBefore(int64_t week) {
        // One transaction covers all the weeks: if a step throws, neither prizes nor closed marks
        // remain, and the next Prize request past the processing time starts afresh.
        _store.Transaction([&] {
            const std::vector<std::string> running{std::to_string(week)};
            _store.Run("DELETE FROM tournament_prizes WHERE week >= ? AND collected = 0", running);
            _store.Run("DELETE FROM tournament_closed_weeks WHERE week >= ?", running);
            // Run has gathered all the rows before the loop starts, so marking weeks inside it
            // does not disturb the query. A week without any score row is never closed.
            for (const Store::Row& open :
                 _store.Run("SELECT DISTINCT week FROM tournament_scores WHERE week < ? AND week NOT IN"
                            " (SELECT week FROM tournament_closed_weeks)",
                            {std::to_string(week)})) {
                const int64_t closing = std::stoll(open[0]);
                const std::vector<Row> rows = Ranking(closing);
                for (size_t i = 0; i < rows.size(); ++i) {
                    // A rival still uses up a rank: with a rival first and a player second, the
                    // player gets the prize of rank 2.
                    if (rows[i].id.empty()) {
                        continue;
                    }
                    const int rank = static_cast<int>(i) + 1;
                    // The first five placeholders fill the new row, the last two the NOT EXISTS
                    // test. If the player has already collected a prize for this week, the SELECT
                    // yields no row and nothing is inserted.
                    _store.Run(
                        "INSERT INTO tournament_prizes (id, player, week, tier, rank, collected)"
                        " SELECT ?, ?, ?, ?, ?, 0 WHERE NOT EXISTS"
                        " (SELECT 1 FROM tournament_prizes WHERE player = ? AND week = ?)",
                        {engine::NewGuid(engine::GuidForm::Digits), rows[i].id, open[0], std::to_string(TierOf(rank)),
                         std::to_string(rank), rows[i].id, open[0]});
                }
                // Called before the week is marked, in the same transaction, so a throw from here
                // also undoes the players' prizes.
                AwardTournamentClanPrizes(_store, closing, _clanTiers);
                _store.Run("INSERT INTO tournament_closed_weeks (week) VALUES (?)", {open[0]});
            }
        });
    }

    // Neither is owned: store and clock must outlive the routes, whose handlers keep this object
    // alive.
    Store& _store;
    Clock& _clock;
    std::vector<Tier> _tiers;
    ClanTiers _clanTiers;
    std::vector<Rival> _rivals;
};

void Open(Routes& routes, Context& context) {
    auto tournament = std::make_shared<Tournament>(context.store, context.clock, ReadTiers(context.content),
                                                   ClanTiers(context.content), ReadRivals(context.content, RivalsFile));
    // Each handler holds the shared_ptr, so the one Tournament, with the tiers and rivals read
    // once above, lives as long as any route that uses it.
    const auto route = [tournament](Reply (Tournament::*answer)(const Request&)) {
        return [tournament, answer](const Request& request) { return ((*tournament).*answer)(request); };
    };
    // This group is captures.at(0) in the handlers, and the one that Collect's route adds is
    // captures.at(1); a new group in front would shift both. It needs at least one character, so
    // an id never equals the empty id of a rival in PositionOf.
    const std::string player = "/tournament/players/([0-9a-f]{1,64})";
    routes.Address("environments.tournament.staging", "/tournament/");
    routes.Address("environments.tournament.production", "/tournament/");
    routes.Post("tournament.register", "/tournament/players", route(&Tournament::Register));
    routes.Put("tournament.rename", player, route(&Tournament::Rename));
    routes.Post("tournament.score", player + "/score-delta", route(&Tournament::ScoreDelta));
    routes.Get("tournament.top", player + "/top/", route(&Tournament::Top));
    routes.Get("tournament.rank", player + "/rank", route(&Tournament::Rank));
    routes.Get("tournament.prize", player + "/prize", route(&Tournament::Prize));
    routes.Delete("tournament.collect", player + "/prize/([0-9a-f]{1,64})", route(&Tournament::Collect));
}

const Registration registration("tournament", Open);

}  // namespace
}  // namespace services
