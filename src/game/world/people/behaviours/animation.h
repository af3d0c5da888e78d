#pragma once

#include <string>

#include "engine/animation/animation_clip.h"
#include "game/world/people/behaviours/movement.h"

namespace quorrel::Person {

/// Lets the default clip of the object's `engine::Animation` move the person. The body is kinematic meanwhile.
class Animation : public Movement {
public:
    static void Describe(engine::Type<Animation>& type);

    void Enable() override;
    void Disable() override;
    bool IsDriving() const override;

private:
    void OnLateUpdate() override;

    std::string _animationName;  // the clip that takes the next two
    float _playbackSpeed = 1;    // Below 0 plays backwards from the end.
    engine::WrapMode _wrapMode = engine::WrapMode::Default;
    bool _overrideRotation = false;
    float _rotationSpeed = 5;

    engine::Vector3 _lastPosition{0.0f};
};

}  // namespace quorrel::Person
