#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace quorrel {

class AnimatedNumericalText;

/// Counts the `AnimatedNumericalText` on its object to the player's score of the tournament's week, or of the arena's
/// while the arena is enabled, over three seconds whenever it changes. It stands still while the top bar is locked
/// and catches up when it unlocks. Without a manager of its kind it shows what the scene gave it.
class ShowPlayerScore : public engine::Component {
public:
    enum class ScoreType { WorldOps = 0, PVP = 1 };

    static void Describe(engine::Type<ShowPlayerScore>& type);

    static constexpr float TRANSITION_TIME = 3;  // seconds

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    /// None where its kind has no manager now.
    std::optional<int> Score() const;
    void Refresh();

    ScoreType _scoreType = ScoreType::WorldOps;
    engine::Ref<AnimatedNumericalText> _animatedValue;
};

}  // namespace quorrel
