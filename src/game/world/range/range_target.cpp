/*
 * Drives one plate from its registration with the level to its fall. The hit methods, bound by
 * name in Describe, decide whether a hit counts and pass on to Disable, which plays the animation,
 * tells the level and sets a delayed call that makes the object inactive. Sliding runs separately
 * in OnUpdate, once the three-argument SetMoving has set limits and speed.
 */
#include "game/world/range/range_target.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"

namespace quorrel {
namespace {

const engine::Registered<RangeTarget> registered;

}  // namespace

void RangeTarget::Describe(engine::Type<RangeTarget>& type) {
    type.Field("hitFeedbackTime", &RangeTarget::_hitFeedbackTime);
    type.Field("movingSpeedAccel", &RangeTarget::_movingSpeedAccel);
    type.Method("OnHeadHit", &RangeTarget::OnHeadHit);
    type.Method("OnBodyHitHigh", &RangeTarget::OnBodyHitHigh);
    type.Method("OnBodyHitLow", &RangeTarget::OnBodyHitLow);
    type.Method("OnEndedHitFeedback", &RangeTarget::OnEndedHitFeedback);
}

void RangeTarget::OnStart() {
    _animator = Get<engine::Animator>();
    if (LevelController* level = LevelController::Instance()) {
        level->RegisterTarget(Owner());
    }
}

void RangeTarget::SetMoving(float minX, float maxX, float speed) {
    const engine::Vector3 position = Owner().Position();
    _movingSpeed = speed;
    _startPosition = position;
    // Taking in the present x keeps the plate between its limits, even if the caller's range lies
    // wholly to one side.
    _maxPosition = engine::Vector3(std::max(position.x, maxX), position.y, position.z);
    _minPosition = engine::Vector3(std::min(position.x, minX), position.y, position.z);
    _movingRight = engine::Random::Value() > 0.5f;
    _currentVelocity = engine::Vector3(0.0f);
    _moving = true;
}

void RangeTarget::OnUpdate() {
    if (!_moving) {
        return;
    }
    // The velocity member carries the smoothing from frame to frame, so the plate eases through a
    // turn instead of jumping to full speed.
    const engine::Vector3 position =
        engine::SmoothDamp(Owner().Position(), _movingRight ? _maxPosition : _minPosition, _currentVelocity,
                           1 / _movingSpeedAccel, engine::Time::Delta(), _movingSpeed);
    Owner().SetPosition(position);
    // Smoothing slows down near its goal, so the plate turns a little early rather than creeping
    // up to the exact limit.
    if (position.x > _maxPosition.x - TurnMargin) {
        _movingRight = false;
    } else if (position.x < _minPosition.x + TurnMargin) {
        _movingRight = true;
    }
}

void RangeTarget::OnHeadHit() {
    // Checked before the count, so a plate that is already down yields no further headshots.
    if (_disabled) {
        return;
    }
    LevelController::Instance()->ComputeHeadshot();
    Disable();
}

void RangeTarget::OnBodyHitHigh() {
    Disable();
}

void RangeTarget::OnBodyHitLow() {
    if (_disabled) {
        return;
    }
    // The first low hit only sets the flag, and the second brings the plate down.
    if (lowHit) {
        Disable();
    }
    lowHit = true;
}

void RangeTarget::Disable() {
    if (_disabled) {
        return;
    }
    if (_animator) {
        _animator->SetTrigger("Hit");
    }
    // Set before the level is told, so a hit that arrives during that call is ignored.
    _disabled = true;
    if (LevelController* level = LevelController::Instance()) {
        level->OnTargetEliminated(Owner());
    }
    CallAfter(_hitFeedbackTime, [this] { OnEndedHitFeedback(); });
}

}  // namespace quorrel
