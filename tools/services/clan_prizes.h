#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/ranking_helpers.h"
#include "services/store.h"

namespace services {

/// The kind of clan prize that a ranking type of the clans' routes pays: the arena's two types share one.
std::string ClanPrizeKind(const std::string& rankingType);

/// The prize tiers of the clan rankings, best first, as the game pays them: clans/arena_tiers.json and
/// clans/tournament_tiers.json, in the form of pvp/tiers.json. Without its file, each place of a ranking is a tier of
/// its own. Throws `engine::Error` at the place of what is wrong.
class ClanTiers {
public:
    explicit ClanTiers(const Content& content);

    /// The tier of a place, from 1, in the ranking that pays prizes of `kind` (`ClanPrizeKind`).
    int TierOf(const std::string& kind, int rank) const;

private:
    std::optional<RankTiers> _arena;
    std::optional<RankTiers> _tournament;
};

/// Gives every member of each clan that scored in a finished week the prize of the clan's place. `clans` holds rows of
/// (clan id, points), best first; the first clan is in the first place. A clan without points earns nothing. Members
/// are named by their arena ids, as the clans' prize routes ask; a week given twice pays nothing more. Does nothing
/// while the clans' tables do not exist.
void AwardClanPrizes(Store& store, const std::string& kind, int64_t week, const std::vector<Store::Row>& clans,
                     const ClanTiers& tiers);

/// The arena's week `week` is over: its clans are placed by their members' points, before those start again at 0.
void AwardArenaClanPrizes(Store& store, int64_t week, const ClanTiers& tiers);
/// The tournament's week `week` is over: its clans are placed by their members' points of that week.
void AwardTournamentClanPrizes(Store& store, int64_t week, const ClanTiers& tiers);

}  // namespace services
