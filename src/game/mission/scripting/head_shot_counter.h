// The headshot challenge: so many headshots on targets before the time runs out.
#pragma once

#include <optional>

#include "game/core/utils/ranges.h"
#include "game/mission/scripting/counted_challenge.h"

namespace quorrel {

/// Draws how many headshots the mission asks for, never more than the level has targets, and the time for them, and
/// runs one action when the headshots are in, and one when too few targets are left to make them.
///
/// Whether too few targets are left is judged once the shot that eliminated one has counted its headshot, so a shot
/// that completes the challenge, or keeps it within reach, never loses it.
class HeadShotCounter final : public CountedChallenge {
public:
    static void Describe(engine::Type<HeadShotCounter>& type);

private:
    void OnStart() override { Start(Init()); }
    engine::Routine Init();
    void Subscribe() override;
    void OnHeadshot() { CountOne(_onHeadShotCounterEnded); }
    void OnTargetEliminated(engine::SceneObject& target, int targetsLeft);
    engine::Routine CompareAfterTheShot();

    VantorUtils::Range _targetHeadshots;
    Mission::Action _onHeadShotCounterEnded;

    /// Targets left at the latest elimination that has not been judged yet.
    std::optional<int> _targetsLeft;
};

}  // namespace quorrel
