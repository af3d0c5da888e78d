/*
 * Keeps arena matches in the store: who was entered, how many players a match counts, and one
 * result per player and match. Prepare comes first, since the other functions use its tables.
 * Enter then writes the roster that Record checks through TookPart, and Size gives a caller the
 * count to pass to Record. Record also raises scores in pvp_players, a table that Prepare does not
 * make.
 */
#include "services/arena_results.h"

#include "services/store.h"

namespace services::ArenaResults {
namespace {

/// Score points a place is worth against the middle of the field.
constexpr int64_t PointsPerPlace = 6;

}  // namespace

void Prepare(Store& store) {
    store.Run(
        "CREATE TABLE IF NOT EXISTS arena_match_players (match_id TEXT NOT NULL, player_id TEXT NOT NULL, "
        "PRIMARY KEY (match_id, player_id))");
    store.Run("CREATE TABLE IF NOT EXISTS arena_match_sizes (match_id TEXT PRIMARY KEY, players INTEGER NOT NULL)");
    store.Run(
        "CREATE TABLE IF NOT EXISTS arena_results (match_id TEXT NOT NULL, player_id TEXT NOT NULL, "
        "position INTEGER NOT NULL, players INTEGER NOT NULL, score_delta INTEGER NOT NULL, "
        "PRIMARY KEY (match_id, player_id))");
}

void Enter(Store& store, const std::string& matchId, const std::vector<std::string>& players, int64_t size) {
    store.Transaction([&] {
        for (const std::string& player : players) {
            store.Run("INSERT OR IGNORE INTO arena_match_players VALUES (?, ?)", {matchId, player});
        }
        // The first size entered stands: entering the match again can add players but not change
        // its count.
        store.Run("INSERT OR IGNORE INTO arena_match_sizes VALUES (?, ?)", {matchId, std::to_string(size)});
    });
}

std::optional<int64_t> Size(Store& store, const std::string& matchId) {
    const auto rows = store.Run("SELECT players FROM arena_match_sizes WHERE match_id = ?", {matchId});
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::stoll(rows[0][0]);
}

bool TookPart(Store& store, const std::string& player, const std::string& matchId) {
    return !store.Run("SELECT 1 FROM arena_match_players WHERE match_id = ? AND player_id = ?", {matchId, player})
                .empty();
}

std::optional<int64_t> Record(Store& store, const std::string& player, const std::string& matchId, int64_t place,
                              int64_t players, int64_t sharing) {
    // With six players, sole first gets (6 + 2 - 2 - 1) × 6 = 30; two sharing first get 24 each,
    // the mean of 30 and 18.
    std::optional<int64_t> delta = (players + 2 - 2 * place - sharing) * PointsPerPlace;
    store.Transaction([&] {
        const auto earlier =
            store.Run("SELECT score_delta FROM arena_results WHERE match_id = ? AND player_id = ?", {matchId, player});
        // Looked up before anything is written, so a repeat returns the stored change even if its
        // place differs, and the score is not raised twice.
        if (!earlier.empty()) {
            delta = std::stoll(earlier[0][0]);
            return;
        }
        if (!TookPart(store, player, matchId)) {
            delta.reset();
            return;
        }
        // The change is stored with its sign, though the update below adds only gains: last of six
        // stores -30 and leaves the score as it was.
        store.Run("INSERT INTO arena_results VALUES (?, ?, ?, ?, ?)",
                  {matchId, player, std::to_string(place), std::to_string(players), std::to_string(*delta)});
        // The ranking service's own players: a match's result moves the week's ranking.
        store.Run("UPDATE pvp_players SET score = score + max(0, CAST(? AS INTEGER)) WHERE id = ?",
                  {std::to_string(*delta), player});
    });
    return delta;
}

}  // namespace services::ArenaResults
