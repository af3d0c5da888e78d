#pragma once

#include <cstdint>

#include "game/pvp/match/driver/arena_network_controller.h"

namespace quorrel::Game::Multiplayer {

/// The simulated match with no result service: the match's own count of places is its result, and the ranking
/// points stay as they are. Only the developers' practice match drives it.
class ArenaPracticeNetworkController : public ArenaNetworkControllerAnalyzed {
public:
    static void Describe(engine::Type<ArenaPracticeNetworkController>& type);

    void Init(const std::string& matchId, const std::string& playerId) override;
    void SendEndMatch(int position, int playersCount) override;
    void Disconnect() override;
};

/// The developers' way into an arena match without matchmaking: a simulated match against bots made from the
/// player's own rifles, on the arena's level. The same seed makes the same opponents. Needs the application root.
class ArenaTester {
public:
    static constexpr int DefaultOpponents = 5;

    /// Leaves for the arena; the match starts itself once the level has loaded. Each opponent wears the whole outfit
    /// of `outfitTier`, the free one unless said.
    static void StartMatch(uint64_t seed, int opponents = DefaultOpponents, int outfitTier = 0);
};

}  // namespace quorrel::Game::Multiplayer
