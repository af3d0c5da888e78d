#pragma once

#include <string>

#include "engine/base/json.h"

namespace quorrel::Game::Multiplayer {

/// The result of an arena match as a match server or the result service gives it.
struct MatchEndResult {
    int score = 0;
    bool success = false;
    std::string matchId;
    /// The player's final place.
    int rank = 0;
    /// The change of the player's ranking points.
    int scoreDelta = 0;

    /// Each member, when present, is read through its text form: the numbers as decimal integers, "success" as
    /// "true" or "false" in any case. What is absent or does not read keeps its default.
    static MatchEndResult FromArgs(const engine::Json::Object& args);
    /// The answer to a quit: a success, last place among `players`, and no change.
    static MatchEndResult PlayerQuitResult(std::string matchId, int players) {
        return {.score = 0, .success = true, .matchId = std::move(matchId), .rank = players, .scoreDelta = 0};
    }
};

}  // namespace quorrel::Game::Multiplayer
