#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Raises the pitch of its object's audio source with the object's speed. A paused frame changes nothing.
class SpeedPitch : public engine::Component {
public:
    static void Describe(engine::Type<SpeedPitch>& type);

private:
    void OnStart() override { RememberPose(); }
    void OnUpdate() override;
    void RememberPose();

    float _pitchAdjustSpeed = 2.0f;  // a second
    float _pitchOffset = 1.0f;
    float _translationSensivity = 0.0f;  // for each metre a second
    float _rotationSensivity = 0.0f;     // for each degree a second
    engine::Vector3 _lastPosition{0.0f};
    engine::Vector3 _lastRotation{0.0f};
};

/// Slows its object's audio source down with the game: the pitch is a power of the time scale.
class TimeScaleToPitch : public engine::Component {
public:
    static void Describe(engine::Type<TimeScaleToPitch>& type);

private:
    void OnUpdate() override;

    float _power = 1.0f;
    float _lastTimeScale = 0.0f;
};

}  // namespace quorrel
