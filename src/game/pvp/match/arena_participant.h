#pragma once

#include <string>
#include <vector>

#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/score/arena_score.h"

namespace quorrel {

/// What every arena participant on this device keeps alike, the local player and the bots: its messenger, its public
/// id, its spawn spot with the targets seen from there, its score and whether a shot at it waits to be validated. The
/// kinds of participant add how they move, shoot and die.
class ArenaParticipant : public IArenaPlayer {
public:
    ArenaCharacterMessenger* Messenger() const override { return _messenger; }
    void SetMessenger(ArenaCharacterMessenger* messenger) override { _messenger = messenger; }
    const std::string& PublicId() const override { return _publicId; }
    void SetPublicId(std::string id) override { _publicId = std::move(id); }
    engine::Vector3 SpawnPosition() const override { return _spawnPosition; }
    int SpawnIndex() const override { return _spawnIndex; }
    void SetSpawnPosition(int index, const engine::Vector3& position, std::vector<IArenaPlayer*> targets) override {
        _spawnIndex = index;
        _spawnPosition = position;
        _visibleTargets = std::move(targets);
    }
    const std::vector<IArenaPlayer*>& CurrVisibleTargets() const override { return _visibleTargets; }
    void SetCurrVisibleTargets(std::vector<IArenaPlayer*> targets) override { _visibleTargets = std::move(targets); }
    PlayerScoreInfo& ScoreInfo() override { return _scoreInfo; }
    bool IsWaitingValidate() const override { return _isWaitingValidate; }
    void SetIsWaitingValidate(bool waiting) override { _isWaitingValidate = waiting; }

protected:
    void ResetScore() { _scoreInfo = PlayerScoreInfo(); }

private:
    ArenaCharacterMessenger* _messenger = nullptr;
    std::string _publicId;
    engine::Vector3 _spawnPosition{0.0f};
    int _spawnIndex = -1;
    std::vector<IArenaPlayer*> _visibleTargets;
    PlayerScoreInfo _scoreInfo;
    bool _isWaitingValidate = false;
};

}  // namespace quorrel
