#pragma once

#include <string>

namespace quorrel::Game::Multiplayer {

/// What a match server answers when a match has been reported: the player's place and the change of its ranking
/// points. `matchResult` is never filled from a message.
struct MatchEndResult {
    /// The answer to a quit: a success, last place among `players`, and no change.
    static MatchEndResult PlayerQuitResult(std::string matchId, int players) {
        return {.score = 0, .success = true, .matchId = std::move(matchId), .rank = players, .scoreDelta = 0};
    }

    int score = 0;
    bool success = false;
    std::string matchId;
    int rank = 0;
    int scoreDelta = 0;
    int matchResult = 0;
};

}  // namespace quorrel::Game::Multiplayer
