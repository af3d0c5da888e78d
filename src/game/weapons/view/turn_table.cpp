/*
 * Turns its object about the vertical axis, by one speed that a drag, friction and the resting
 * speed all act on in `OnUpdate`. A lock bypasses that speed and eases the object to an angle; the
 * speed is kept meanwhile and resumes on unlocking.
 */
#include "game/weapons/view/turn_table.h"

#include "engine/render/screen.h"
#include "engine/scene/type.h"
#include "widgets/input/pointer.h"

namespace quorrel {
namespace {

/// Side on, with the muzzle to the left.
constexpr float LockedAngle = -90;

const engine::Registered<TurnTable> registered;

}  // namespace

void TurnTable::Describe(engine::Type<TurnTable>& type) {
    type.Field("startingAngle", &TurnTable::_startingAngle);
    type.Field("startRotationSpeed", &TurnTable::_startRotationSpeed);
    type.Field("sensivity", &TurnTable::_sensivity);
    type.Field("acceleration", &TurnTable::_acceleration);
    type.Field("maxRotation", &TurnTable::_maxRotation);
    type.Field("friction", &TurnTable::_friction);
    type.Field("resetTime", &TurnTable::_resetTime);
    type.Method("OnPress", &TurnTable::OnPress);
}

void TurnTable::OnPress(bool pressed) {
    _hasFocus = pressed;
    // Starts the drag at the press, so the first frame measures no jump from where the last one
    // ended.
    _lastTouch = widgets::Pointer::Current().position;
}

void TurnTable::SetFixedAngle(std::optional<float> degrees) {
    _fixedAngle = degrees;
    _lock = degrees.has_value();
}

void TurnTable::OnStart() {
    _rotationSpeed = _startRotationSpeed;
    ResetRotation();
}

void TurnTable::OnUpdate() {
    const float delta = engine::Time::Delta();
    if (_lock) {
        // `SetLock` alone keeps any earlier fixed angle; with none set, the target is
        // `LockedAngle`.
        const engine::Quaternion target = engine::FromEuler(0, _fixedAngle.value_or(LockedAngle), 0);
        // Covers a share of the remaining angle, so a larger `_resetTime` is faster: 5 with a
        // frame of 0.02 s covers a tenth.
        Owner().SetRotation(engine::Slerp(Owner().Rotation(), target, _resetTime * delta));
        return;
    }
    if (_hasFocus) {
        const engine::Vector2 touch = widgets::Pointer::Current().position;
        // Dividing by the screen's height makes a swipe independent of resolution; dragging left
        // gives a positive speed.
        const float pull = (_lastTouch.x - touch.x) * _sensivity / static_cast<float>(engine::Screen::Height());
        _rotationSpeed =
            engine::Lerp(_rotationSpeed, engine::Clamp(pull, -_maxRotation, _maxRotation), _acceleration * delta);
        _lastTouch = touch;
    } else if (std::abs(_rotationSpeed) > RestingSpeed()) {
        // Keeps the sign, so a stand spun backwards goes on turning that way.
        _rotationSpeed -= _rotationSpeed * _friction * delta;
    } else {
        Rest();
    }
    Owner().Rotate({0, _rotationSpeed * delta, 0});
}

}  // namespace quorrel
