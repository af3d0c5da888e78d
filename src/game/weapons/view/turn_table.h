#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace quorrel {

/// A stand that turns by itself and that a finger can spin. Locked, it turns to a fixed angle instead.
class TurnTable : public engine::Component {
public:
    static void Describe(engine::Type<TurnTable>& type);

    /// For the touch area that lies over it.
    void OnPress(bool pressed);
    bool HasFocus() const { return _hasFocus; }
    void SetHasFocus(bool focus) { _hasFocus = focus; }

    bool Lock() const { return _lock; }
    void SetLock(bool lock) { _lock = lock; }
    /// Degrees. Setting one locks the stand, and none unlocks it.
    std::optional<float> FixedAngle() const { return _fixedAngle; }
    void SetFixedAngle(std::optional<float> degrees);
    float CurrentAngle() const { return Owner().EulerAngles().y; }
    void SetCurrentAngle(float degrees) { Owner().SetEulerAngles({0, degrees, 0}); }
    void ResetRotation() { SetCurrentAngle(_startingAngle); }

protected:
    float StartingAngle() const { return _startingAngle; }
    void StopTurning() { _rotationSpeed = 0; }
    /// Friction slows a spin down to this.
    virtual float RestingSpeed() const { return _startRotationSpeed; }
    /// Each frame in which it turns no faster than that, with no finger on it.
    virtual void Rest() {}

private:
    void OnStart() override;
    void OnUpdate() override;

    float _startingAngle = 0;       // degrees
    float _startRotationSpeed = 0;  // degrees a second
    float _sensivity = 0;
    float _acceleration = 0;  // a second
    float _maxRotation = 0;   // degrees a second
    float _friction = 0;      // a second
    float _resetTime = 0;     // a second

    float _rotationSpeed = 0;
    bool _hasFocus = false;
    engine::Vector2 _lastTouch{0.0f};
    bool _lock = false;
    std::optional<float> _fixedAngle;
};

}  // namespace quorrel
