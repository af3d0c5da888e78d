#pragma once

#include <cstdint>

namespace quorrel::Game::Multiplayer {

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
