#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/pvp/match/bots/state_machine.h"

namespace quorrel {
class IArenaPlayer;
}

namespace quorrel::Game::Multiplayer {

class MultiplayerArenaBot;

/// The brain of a simulated opponent: picks a visible living target, swings onto it over a random seek time, then
/// fires at a random pace until the target dies, the bot is hurt or the match ends. Added by the spawn manager beside a
/// `MultiplayerArenaBot`, which must call `Init` once.
class MultiplayerArenaBotController : public engine::Component {
public:
    enum class State { Idle = 0, Seeking = 1, Shooting = 2, Dead = 3 };

    static void Describe(engine::Type<MultiplayerArenaBotController>& type);

    void Init();
    quorrel::StateMachine& StateMachine();
    bool DebugPause() const { return _debugPause; }
    void SetDebugPause(bool pause) { _debugPause = pause; }
    IArenaPlayer* Target() const { return _target; }
    float TimeToSeek() const { return _timeToSeek; }

private:
    void OnUpdate() override;
    void InitStateMachine();
    void SetupBotEvents();
    IArenaPlayer* ChooseTarget() const;
    void SeekingStep();
    void ShootingStep();
    void OnHealthChanged(double previous, double current);

    float _baseSeekTime = 10;  // seconds
    float _randomFactor = 5;
    float _headshotChanceMin = 0;
    float _headshotChanceMax = 0;

    std::optional<quorrel::StateMachine> _stateMachine;
    engine::Ref<MultiplayerArenaBot> _arenaBot;
    IArenaPlayer* _target = nullptr;
    std::function<void()> _currentAction;
    float _timeToSeek = 0;
    double _lastActionTime = 0;
    double _startActionTime = 0;
    float _instanceHeadshotChance = 0;
    float _shotCooldown = 0;  // seconds; below 0 is ready
    bool _debugPause = false;
};

}  // namespace quorrel::Game::Multiplayer
