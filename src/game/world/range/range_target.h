#pragma once

#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace quorrel {

/// A plate of the shooting range: a target of the level that falls at a head shot, a high body shot or a second low
/// one, and is taken away a moment later. Its hit zones call it through their actions; a plate that is down ignores
/// them. It may slide to and fro along x, and goes on sliding as it falls.
class RangeTarget final : public engine::Component {
public:
    static void Describe(engine::Type<RangeTarget>& type);

    bool IsDisabled() const { return _disabled; }
    bool Moving() const { return _moving; }
    void SetMoving(bool moving) { _moving = moving; }
    /// Slides between two x positions, each widened to take in where the plate stands now, at most `speed` units a
    /// second. Which way it sets off is drawn.
    void SetMoving(float minX, float maxX, float speed);

    /// Counts a headshot.
    void OnHeadHit();
    void OnBodyHitHigh();
    void OnBodyHitLow();
    void OnEndedHitFeedback() { Owner().SetActive(false); }

private:
    static constexpr float TurnMargin = 0.05f;  // units short of a limit

    void OnStart() override;
    void OnUpdate() override;
    void Disable();

    float _hitFeedbackTime = 0.5f;  // game seconds from the hit to the plate's going
    float _movingSpeedAccel = 1;    // the inverse of the smoothing time, a second

    bool lowHit = false;
    engine::Ref<engine::Animator> _animator;
    bool _disabled = false;
    bool _moving = false;
    bool _movingRight = false;
    float _movingSpeed = 0;  // units a second
    engine::Vector3 _currentVelocity{0.0f};
    engine::Vector3 _startPosition{0.0f};
    engine::Vector3 _maxPosition{0.0f};
    engine::Vector3 _minPosition{0.0f};
};

}  // namespace quorrel
