/*
 * Runs a bot through named states: entering one sets `_currentAction`, and `OnUpdate` calls that
 * each frame until another transition replaces it. Seeking picks a target and swings onto it, then
 * passes to Shooting, which fires at intervals. The bot's own events lead back to Seeking after a
 * respawn or a kill, and to Dead when its health runs out. `Init` leaves the brain Idle with no
 * action, so a respawn of the bot has to follow before it does anything.
 */
#include "game/pvp/match/bots/multiplayer_arena_bot_controller.h"

#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/pvp/match/bots/multiplayer_arena_bot.h"

namespace quorrel::Game::Multiplayer {

namespace {

const engine::Registered<MultiplayerArenaBotController> registered;

constexpr float ShootAtFraction = 0.99f;

const std::string Idle = "Idle";
const std::string Seeking = "Seeking";
const std::string Shooting = "Shooting";
const std::string Dead = "Dead";

}  // namespace

void MultiplayerArenaBotController::Describe(engine::Type<MultiplayerArenaBotController>& type) {
    type.Field("baseSeekTime", &MultiplayerArenaBotController::_baseSeekTime);
    type.Field("randomFactor", &MultiplayerArenaBotController::_randomFactor);
    type.Field("headshotChanceMin", &MultiplayerArenaBotController::_headshotChanceMin);
    type.Field("headshotChanceMax", &MultiplayerArenaBotController::_headshotChanceMax);
}

void MultiplayerArenaBotController::Init() {
    StateMachine().Transition(Idle);
    // Drawn once, so a bot keeps the same skill for its whole match.
    _instanceHeadshotChance = engine::Random::Range(_headshotChanceMin, _headshotChanceMax);
    SetupBotEvents();
}

quorrel::StateMachine& MultiplayerArenaBotController::StateMachine() {
    if (!_stateMachine) {
        InitStateMachine();
    }
    return *_stateMachine;
}

void MultiplayerArenaBotController::InitStateMachine() {
    _stateMachine.emplace();
    _stateMachine->AddTransition(Idle, [this] { _currentAction = nullptr; });
    // Entering Seeking while already in it is a fresh start: the clock, the target and the seek
    // time are all set anew. The dead-target checks and the bot's events rely on this.
    _stateMachine->AddTransition(Seeking, [this] {
        _currentAction = [this] { SeekingStep(); };
        _startActionTime = engine::Time::Game();
        _target = ChooseTarget();
        // The defaults of 10 and 5 give 5 to 15 seconds. The factor has to stay below the base,
        // because `SeekingStep` divides by the result.
        _timeToSeek = _baseSeekTime + engine::Random::Range(-_randomFactor, _randomFactor);
    });
    _stateMachine->AddTransition(Shooting, [this] { _currentAction = [this] { ShootingStep(); }; });
    _stateMachine->AddTransition(Dead, [this] { _currentAction = nullptr; });
}

void MultiplayerArenaBotController::SetupBotEvents() {
    _arenaBot = Get<MultiplayerArenaBot>();
    _arenaBot->OnHealthChanged().Add(this, &MultiplayerArenaBotController::OnHealthChanged);
    _arenaBot->OnRespawned.Add(this, [this] { StateMachine().Transition(Seeking); });
    _arenaBot->OnKilledTarget.Add(this, [this] { StateMachine().Transition(Seeking); });
}

// A bot that survives a hit fights on: only a death stops it.
void MultiplayerArenaBotController::OnHealthChanged(double, double current) {
    if (current <= 0) {
        StateMachine().Transition(Dead);
    }
}

void MultiplayerArenaBotController::OnUpdate() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!_debugPause && _currentAction && !(level && level->State() == LevelController::LevelState::Ended)) {
        // The action may replace itself, so it runs from a copy.
        const std::function<void()> action = _currentAction;
        action();
    }
}

IArenaPlayer* MultiplayerArenaBotController::ChooseTarget() const {
    if (!_arenaBot) {
        return nullptr;
    }
    std::vector<IArenaPlayer*> living;
    for (IArenaPlayer* candidate : _arenaBot->CurrVisibleTargets()) {
        if (!candidate->HealthCharacter().IsDead()) {
            living.push_back(candidate);
        }
    }
    // The upper bound has to be exclusive, since an index equal to the size would be past the end.
    return living.empty() ? nullptr : living[engine::Random::Range(0, static_cast<int>(living.size()))];
}

void MultiplayerArenaBotController::SeekingStep() {
    // No living target was visible on entry. The bot then keeps its heading until an event enters
    // Seeking again.
    if (_target == nullptr) {
        return;
    }
    if (_target->HealthCharacter().IsDead()) {
        StateMachine().Transition(Seeking);
        return;
    }
    _lastActionTime = engine::Time::Game();
    // Grows with the time since the state was entered: 4 seconds into a seek of 8 give 0.5.
    const float fraction = static_cast<float>((_lastActionTime - _startActionTime) / _timeToSeek);
    const engine::Vector3 desired = _target->SpawnPosition() - _arenaBot->SpawnPosition();
    // The turn starts from the heading the body shows now, which follows the wishes sent from here
    // with a delay.
    const engine::Vector3 look = engine::RotateTowards(_arenaBot->AvatarTransform().Forward(), desired, fraction, 0.0f);
    const engine::Quaternion rotation = engine::LookRotation(look);
    _arenaBot->SetFrameStatus(YawOf(rotation), AimValueOf(rotation));
    // With a seek time of 10 seconds, firing begins after about 9.9.
    if (fraction >= ShootAtFraction) {
        StateMachine().Transition(Shooting);
    }
}

void MultiplayerArenaBotController::ShootingStep() {
    // A bot killed through `Die` may not have reached the Dead state, so its own death is asked
    // for here too.
    if (_target == nullptr || !_arenaBot || _arenaBot->IsDead()) {
        return;
    }
    // Somebody else's kill frees the bot to seek again.
    if (_target->HealthCharacter().IsDead()) {
        StateMachine().Transition(Seeking);
        return;
    }
    // The pause starts at 0, which is not below 0, so the first frame just counts down and a later
    // one fires. What is left of a pause is kept through Seeking, where it does not run.
    if (_shotCooldown < 0) {
        // A chance of 0.3 with a draw of 0.2 is a headshot, and with a draw of 0.5 a body shot. A
        // chance of 0 never gives one.
        const bool headShot = _instanceHeadshotChance > engine::Random::Range(0.0f, 1.0f);
        _shotCooldown = _arenaBot->ExecuteShot(*_target, headShot);
    } else {
        _shotCooldown -= engine::Time::Delta();
    }
}

}  // namespace quorrel::Game::Multiplayer
