// The headshot challenge: so many headshots on targets before the time runs out.
#pragma once

#include <optional>
#include <string>

#include "game/core/utils/ranges.h"
#include "game/mission/scripting/action.h"

namespace quorrel {

/// Draws how many headshots the mission asks for, never more than the level has targets, and the time for them; shows
/// both on the HUD's two information panels from the mission's start, and runs one action when the headshots are in,
/// one when too few targets are left to make them, and one, on every frame until the mission ends, when the time is up.
///
/// Whether too few targets are left is judged once the shot that eliminated one has counted its headshot, so a shot
/// that completes the challenge, or keeps it within reach, never loses it.
class HeadShotCounter final : public engine::Component {
public:
    static void Describe(engine::Type<HeadShotCounter>& type);

    /// Headshots still to make.
    int TotalTargets() const { return _totalHeadShots; }
    /// Seconds left.
    float TotalTime() const { return _timer; }

private:
    void OnStart() override { Start(Init()); }
    void OnUpdate() override;
    engine::Routine Init();
    void HandleEvent(const EventManager::Event& event);
    void OnHeadshot();
    void OnTargetEliminated(engine::SceneObject& target, int targetsLeft);
    engine::Routine CompareAfterTheShot();

    VantorUtils::Range _targetHeadshots;
    float _secondsPerTarget = 0;
    float _extraSeconds = 0;
    bool _showCountOnHUD = true;
    std::string _hudCounterKey;
    std::string _hudTimerKey;
    float _targetCounterEndedDelay = 0;  // game seconds
    Mission::Action _onHeadShotCounterEnded;
    Mission::Action _onTargetCounterEnded;
    Mission::Action _onTimerEnded;

    int _totalHeadShots = 0;
    float _timer = 0;  // seconds
    bool _running = false;
    bool _subscribed = false;
    /// Targets left at the latest elimination that has not been judged yet.
    std::optional<int> _targetsLeft;
};

}  // namespace quorrel
