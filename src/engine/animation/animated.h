#pragma once

namespace engine {

/// Gives a component a step in the frame's animation phase, between the updates and the late updates. Steps run in the
/// order in which they were switched on, and an error ends only its own.
class Animated {
protected:
    virtual ~Animated() = default;

    /// Switch it on in the enable step and off in the disable step.
    void SetAnimated(bool animated);

private:
    friend class AnimationPhase;

    virtual void OnAnimate() = 0;
};

}  // namespace engine
