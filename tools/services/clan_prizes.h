#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/store.h"

namespace services {

/// The kind of clan prize that a ranking type of the clans' routes pays: the arena's two types share one.
std::string ClanPrizeKind(const std::string& rankingType);

/// Gives every member of each clan that scored in a finished week the prize of the clan's place. `clans` holds rows of
/// (clan id, points), best first; the first clan earns tier 0. A clan without points earns nothing. Members are named
/// by their arena ids, as the clans' prize routes ask; a week given twice pays nothing more. Does nothing while the
/// clans' tables do not exist.
void AwardClanPrizes(Store& store, const std::string& kind, int64_t week, const std::vector<Store::Row>& clans);

/// The arena's week `week` is over: its clans are placed by their members' points, before those start again at 0.
void AwardArenaClanPrizes(Store& store, int64_t week);
/// The tournament's week `week` is over: its clans are placed by their members' points of that week.
void AwardTournamentClanPrizes(Store& store, int64_t week);

}  // namespace services
