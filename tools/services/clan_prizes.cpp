/*
 * Turns a finished week's clan ranking into one prize row per member in clan_prizes. The arena and
 * tournament functions build the ranking in SQL, with ties going to the clan created first and
 * then to the one whose id sorts first, and hand it to the shared award loop. That loop numbers
 * the clans that scored, asks ClanTiers for the tier of the place and inserts the rows. Until the
 * prize table exists, the three award functions return without touching the other clan tables.
 */
#include "services/clan_prizes.h"

#include <filesystem>

#include "engine/base/format.h"
#include "services/content.h"

namespace services {

namespace {

// The clans service creates clan_prizes last of its tables, so finding it means that clans and
// clan_members exist too.
bool ClansOpen(Store& store) {
    return !store.Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'clan_prizes'").empty();
}

std::optional<RankTiers> ReadTiers(const Content& content, const char* file) {
    if (!std::filesystem::exists(content.Root() / file)) {
        return std::nullopt;
    }
    return RankTiers(content.Read(file));
}

}  // namespace

ClanTiers::ClanTiers(const Content& content)
    : _arena(ReadTiers(content, "clans/arena_tiers.json")),
      _tournament(ReadTiers(content, "clans/tournament_tiers.json")) {}

int ClanTiers::TierOf(const std::string& kind, int rank) const {
    const std::optional<RankTiers>& tiers = kind == "clan-tournament" ? _tournament : _arena;
    // Without a file the tier is counted from 0: place 1 gives tier 0 and place 4 gives tier 3.
    return tiers ? tiers->TierOf(rank) : rank - 1;
}

std::string ClanPrizeKind(const std::string& rankingType) {
    return rankingType == "clan-tournament" ? rankingType : std::string("clan-arena");
}

void AwardClanPrizes(Store& store, const std::string& kind, int64_t week, const std::vector<Store::Row>& clans,
                     const ClanTiers& tiers) {
    if (!ClansOpen(store)) {
        return;
    }
    int position = 0;
    for (const Store::Row& clan : clans) {
        if (clan.size() < 2 || ToLong(clan[1]) <= 0) {
            continue;
        }
        const int rank = ++position;
        const int tier = tiers.TierOf(kind, rank);
        for (const Store::Row& member :
             store.Run("SELECT p.id FROM clan_members m JOIN pvp_players p ON p.user_id = m.user_id WHERE m.clan = ?",
                       {clan[0]})) {
            // The id joins kind, week, clan and player, as in clan-arena-12-c3-7, so a second run
            // for the week meets the primary key, and OR IGNORE leaves the first row, with its
            // collected flag, as it was.
            store.Run(
                "INSERT OR IGNORE INTO clan_prizes (id, player, clan, type, tier, rank) VALUES (?, ?, ?, ?, ?, ?)",
                {fmt::format("{}-{}-{}-{}", kind, week, clan[0], member[0]), member[0], clan[0], kind,
                 std::to_string(tier), std::to_string(rank)});
        }
    }
}

void AwardArenaClanPrizes(Store& store, int64_t week, const ClanTiers& tiers) {
    if (!ClansOpen(store)) {
        return;
    }
    AwardClanPrizes(store, "clan-arena", week,
                    store.Run("SELECT c.id, (SELECT COALESCE(SUM(p.score), 0) FROM pvp_players p JOIN clan_members m"
                              " ON m.user_id = p.user_id WHERE m.clan = c.id) AS points FROM clans c"
                              " ORDER BY points DESC, c.created, c.id"),
                    tiers);
}

void AwardTournamentClanPrizes(Store& store, int64_t week, const ClanTiers& tiers) {
    if (!ClansOpen(store)) {
        return;
    }
    AwardClanPrizes(store, "clan-tournament", week,
                    store.Run("SELECT c.id, (SELECT COALESCE(SUM(s.score), 0) FROM tournament_scores s"
                              " JOIN tournament_players t ON t.id = s.player JOIN clan_members m"
                              " ON m.user_id = t.user_id WHERE m.clan = c.id AND s.week = ?) AS points FROM clans c"
                              " ORDER BY points DESC, c.created, c.id",
                              {std::to_string(week)}),
                    tiers);
}

}  // namespace services
