#pragma once

#include <optional>
#include <string>

#include "engine/base/json.h"

namespace quorrel::Game::Tournament {

/// One row of the week's tournament ranking: a player's name, rank, score, score tier (1 the best) and the rank reward
/// tier that the service says the row earns (0 the best).
class TournamentRankData {
public:
    TournamentRankData(std::string name, int position, int score, int tierLevel = 0, int rewardIndex = 0,
                       std::string id = {})
        : _name(std::move(name)),
          _id(std::move(id)),
          _position(position),
          _score(score),
          _tierLevel(tierLevel),
          _rewardIndex(rewardIndex) {}

    /// None for a row without a whole "rank" or "score", or without a "name". An absent or negative "reward" is 0.
    static std::optional<TournamentRankData> FromJson(const engine::Json& row);

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    int Position() const { return _position; }
    int Rank() const { return _position; }
    int Score() const { return _score; }
    int WorldOpsScore() const { return _score; }
    int PvpScore() const { return 0; }
    int TierLevel() const { return _tierLevel; }
    int RewardIndex() const { return _rewardIndex; }

private:
    std::string _name;
    std::string _id;
    int _position = 0;
    int _score = 0;
    int _tierLevel = 0;
    int _rewardIndex = 0;
};

}  // namespace quorrel::Game::Tournament
