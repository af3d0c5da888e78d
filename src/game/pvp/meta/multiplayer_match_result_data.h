#pragma once

#include <string>

#include "game/persistence/save/saveable.h"

namespace quorrel::Game::Multiplayer {

/// The result of one arena match as the hub would keep it: the two sides' scores and ids, and its place in a queue.
class MultiplayerMatchResultData : public ISaveable {
public:
    enum class SaveTag { Result, PlayerScore, OpponentScore, PlayerId, OpponentId, MatchId, Index };

    MultiplayerMatchResultData() = default;
    MultiplayerMatchResultData(int index, int result, int playerScore, int opponentScore, std::string playerId,
                               std::string opponentId, std::string matchId);

    int Index() const { return _index; }
    int Result() const { return _result; }
    int PlayerScore() const { return _playerScore; }
    int OpponentScore() const { return _opponentScore; }
    const std::string& PlayerId() const { return _playerId; }
    const std::string& OpponentId() const { return _opponentId; }
    const std::string& MatchId() const { return _matchId; }
    void IncrementIndex() { ++_index; }

    SaveValue Save(const SaveDocument& document) const override;
    /// Each value present replaces its field.
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    int _index = 0;
    int _result = 0;
    int _playerScore = 0;
    int _opponentScore = 0;
    std::string _playerId;
    std::string _opponentId;
    std::string _matchId;
};

}  // namespace quorrel::Game::Multiplayer
