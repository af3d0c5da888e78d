#pragma once

#include "engine/scene/component.h"

namespace widgets {
class Label;
class Sprite;
}  // namespace widgets

namespace quorrel {
class AnimatedNumericalText;
}

namespace quorrel::GameScreen {

/// The screen after a won mission of a time-limited event: it counts up the headshot reward and moves the sub-event's
/// bar from the wins before this one to the wins now. The level controller goes on at `Next`.
class LimitedTimeEventEndScreen final : public engine::Component {
public:
    static void Describe(engine::Type<LimitedTimeEventEndScreen>& type);

    engine::Event<> Next;

    /// Each call starts the animation again, without stopping one that still runs.
    void Setup(int pastScore, int currentScore, int endScore);
    void ShowAnimation();
    void OnNext() { Next(); }

private:
    engine::Routine WinAnimation();
    engine::Routine BarAnimation();
    void ShowProgress(float value) const;

    engine::Ref<AnimatedNumericalText> _labelHeadshotsValue;
    engine::Ref<AnimatedNumericalText> _labelTotalRewardsValue;
    engine::Ref<widgets::Sprite> _progressNextReward;
    engine::Ref<widgets::Label> _labelProgressNextReward;
    float _labelAnimationTime = 0.6f;     // seconds
    float _waitBetweenAnimations = 0.3f;  // seconds

    float _endScore = 0;
    float _currentScore = 0;
    float _pastScore = 0;
};

}  // namespace quorrel::GameScreen
