#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services {

class Store;

/// The arena's match results, which the result service and the game server both record, and which move the players'
/// arena points on the ranking service. Safe from any thread, as the store is.
namespace ArenaResults {

/// Makes the tables of matches' players and of results if they are not there.
void Prepare(Store& store);
/// Notes who a match that matchmaking made was made for, and how many players it has in all, bots included: only
/// they have a result in it, and its results count that many players, whatever a client reports.
void Enter(Store& store, const std::string& matchId, const std::vector<std::string>& players, int64_t size);
/// The players of a match as it was made; none for one that was not.
std::optional<int64_t> Size(Store& store, const std::string& matchId);
/// Whether matchmaking made that match for that player.
bool TookPart(Store& store, const std::string& player, const std::string& matchId);
/// The score change of a place, (players + 1 − 2 × place) × 6, recorded once per match and player: a result recorded
/// again gives the first change and adds nothing. A positive change adds to the player's arena points. A place that
/// `sharing` players hold together is worth the mean of the places they fill, so that a draw between all is worth 0.
/// None, and nothing recorded, for a match that was not made or a player who was not in it.
std::optional<int64_t> Record(Store& store, const std::string& player, const std::string& matchId, int64_t place,
                              int64_t players, int64_t sharing = 1);

}  // namespace ArenaResults
}  // namespace services
