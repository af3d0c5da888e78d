#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace quorrel {

class AnimatedNumericalText;

/// Counts the counter on its object up to the player's tournament or arena score whenever that changes, and shows it
/// at once on its first frame. It stands still while the top bar is locked, and catches up when the bar unlocks. The
/// arena's score is followed only while the arena is on; otherwise the counter keeps what the scene gave it.
class ShowPlayerScore : public engine::Component {
public:
    enum class ScoreType { WorldOps, PVP };

    static constexpr float TRANSITION_TIME = 3.0f;  // seconds

    static void Describe(engine::Type<ShowPlayerScore>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Refresh();
    /// None while its manager is not there, or the arena is off.
    static std::optional<int> Score(ScoreType type);

    ScoreType _scoreType = ScoreType::WorldOps;
    engine::Ref<AnimatedNumericalText> _animatedValue;
};

}  // namespace quorrel
