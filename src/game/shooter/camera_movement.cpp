/*
 * Turns the aiming camera and eases its field of view. UpdateMovement either follows a LookTo
 * target or, while the level is sniping, has ReadInput add up extra input, drag or tilt, and sway
 * as a speed in degrees a second, integrate it into _angle and clamp that. The rotation is then
 * written from _angle, which is the real state of the view. AimBegin and AimEnd choose the fingers
 * that count as drags. The Sway routine sets targets that ReadInput eases towards, and the zoom
 * code sets _targetFOV, which is approached here.
 */
#include "game/shooter/camera_movement.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/shooter/aiming/big_screen_ui_ab_test.h"
#include "game/shooter/aiming/force_touch.h"
#include "game/shooter/aiming/weapon_bob.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/real_step.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Player {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

const engine::Registered<CameraMovement> registered;

/// A drag's speed is measured in screen heights for each frame at this rate.
constexpr float DragFramesPerSecond = 60;
// The easing closes a share of the gap at a time, so arrival is judged by nearness and not by
// equality.
constexpr float LookToArrivalDegrees = 0.5f;
constexpr float AtLimitDegrees = 0.1f;
constexpr float MaxFovSpeed = 100000;  // degrees a second
/// For the better rifles sold for coins, in the test of overpowered weapons.
constexpr float SoftRifleSway = 3.5f;

// Brings an angle into the signed range that the rotation limits use: 350 becomes -10.
float WrapAngle(float degrees) {
    return std::abs(degrees) > 180 ? engine::DeltaAngle(0, degrees) : degrees;
}

bool SwaysMore(const WeaponData& weapon) {
    using Currency = WeaponData::WeaponCurrencyType;
    const bool forCoins =
        weapon.CurrencyType() == Currency::SoftWeapon || weapon.CurrencyType() == Currency::SoftHardWeapon;
    return App::OverpoweredHardWeapons() && forCoins && weapon.WeaponCategory() == WeaponCategory::VantorRifle &&
           weapon.MaxTier() > 1;
}

}  // namespace

void CameraMovement::Sensitivity::Describe(engine::Type<Sensitivity>& type) {
    type.Field("touch", &Sensitivity::touch);
    type.Field("touchAcceleration", &Sensitivity::touchAcceleration);
    type.Field("accelerometer", &Sensitivity::accelerometer);
    type.Field("power", &Sensitivity::power);
    type.Field("linearity", &Sensitivity::linearity);
    type.Field("aimMultiplier", &Sensitivity::aimMultiplier);
    type.Field("maxTilt", &Sensitivity::maxTilt);
    type.Field("maxTiltAiming", &Sensitivity::maxTiltAiming);
    type.Field("zoomPower", &Sensitivity::zoomPower);
}

void CameraMovement::Describe(engine::Type<CameraMovement>& type) {
    type.Field("sensitivity", &CameraMovement::_sensitivity);
    type.Field("zoomFOVRetryAdjustmentFactor", &CameraMovement::_zoomFOVRetryAdjustmentFactor);
    type.Field("maxRetryAdjustment", &CameraMovement::_maxRetryAdjustment);
    type.Field("clampXRotation", &CameraMovement::_clampXRotation);
    type.Field("clampYRotation", &CameraMovement::_clampYRotation);
    type.Field("minRotation", &CameraMovement::_minRotation);
    type.Field("maxRotation", &CameraMovement::_maxRotation);
    type.Field("aimDelay", &CameraMovement::_aimDelay);
    type.Field("crossHair", &CameraMovement::_crossHair).Required();
    type.Field("crossHairView", &CameraMovement::_crossHairView).Required();
    type.Field("weaponBob", &CameraMovement::_weaponBob).Required();
    type.Field("randomChangeTime", &CameraMovement::_randomChangeTime);
    type.Field("randomChangeVariance", &CameraMovement::_randomChangeVariance);
    type.Field("instabilitySpeed", &CameraMovement::_instabilitySpeed);
    type.Field("randomSmooth", &CameraMovement::_randomSmooth);
    type.Field("lookToSpeed", &CameraMovement::_lookToSpeed);
    type.Field("zoomSwitchSound", &CameraMovement::_zoomSwitchSound);
    type.Field("fovChangeSpeed", &CameraMovement::_fovChangeSpeed);
    type.Field("fovChangeSpeedSlider", &CameraMovement::_fovChangeSpeedSlider);
    type.Field("recalibrateSeconds", &CameraMovement::_recalibrateSeconds);
    type.Field("weaponCamera", &CameraMovement::_weaponCamera).Required();
    type.Method("LookToGenericObject", &CameraMovement::LookToGenericObject);
    type.Method("ResetLookTo", &CameraMovement::ResetLookTo);
    type.Method("ResetAim", &CameraMovement::ResetAim);
    type.Method("ResetZoom", &CameraMovement::ResetZoom);
    type.Method("ToggleAim", &CameraMovement::ToggleAim);
}

engine::Camera& CameraMovement::Camera() const {
    return *Get<engine::Camera>();
}

void CameraMovement::OnStart() {
    const Vector3 euler = Owner().LocalEulerAngles();
    // Pitch is negated because _angle.y counts upwards while a positive turn about x looks down.
    // An euler x of 350 becomes 10 degrees up; UpdateMovement negates it back.
    _startingAngle = _angle = {WrapAngle(euler.y), WrapAngle(-euler.x)};
    _targetFOV = Camera().FieldOfView();
    // Must be set before Settle reaches UpdateZoom, which derives the field of view from it.
    _startingZoom = std::tan(_targetFOV * engine::DegToRad * 0.5f);
    _crossHair->SetActive(false);
    _crossHairView->SetActive(true);
    Start(Settle());
}

engine::Routine CameraMovement::Settle() {
    co_await engine::EndOfFrame();
    CalibrateAccelerometer();
    UpdateZoom();
    const Ref<LevelController> level = LevelController::Instance();
    // Sway and SwayStrength use the level's weapon without a check, so the routine is entered only
    // when there is one.
    if (level && level->PlayerWeapon()) {
        co_await Sway();
    }
}

void CameraMovement::OnUpdate() {
    UpdateMovement();
    UpdateZoom();
}

void CameraMovement::AimBegin(int finger) {
    _draggingTouchs.push_back(finger);
    // Measuring at once lets MeasureDrag store where the finger went down, so that the next
    // movement counts from there.
    UpdateMovement();
}

void CameraMovement::AimEnd(int finger) {
    // Removes every entry for the finger, even if AimBegin was called twice for it.
    std::erase(_draggingTouchs, finger);
    // A later touch with the same id must not be measured from this one's last position.
    _lastTouchPositions.erase(finger);
    UpdateMovement();
}

void CameraMovement::ResetAim() {
    _draggingTouchs.clear();
    _lastTouchPositions.clear();
}

void CameraMovement::CalibrateAccelerometer() {
    _initialDeviceAcceleration = engine::Input::Acceleration();
}

void CameraMovement::CalibrateAndReset() {
    CalibrateAccelerometer();
    // This changes the stored angle; the rotation follows when UpdateMovement next writes it.
    _angle = _startingAngle;
}

void CameraMovement::CloseYAxisSelection() const {
    // VerticalInput keeps the sum signed although it returns sizes. Drags of 2 and -5 sum to -3
    // and pass true; a sum of zero passes false.
    App::CloseYAxisChoice(_totalYChange < 0);
}

void CameraMovement::LookTo(engine::SceneObject* target, const Vector3& offset, std::function<void()> onFinished) {
    _lookTo = target;
    _lookToOffset = offset;
    // Replaces a callback still waiting from an earlier call, which is then dropped without being
    // called. ResetLookTo does the same.
    _onLookToFinished = std::move(onFinished);
}

bool CameraMovement::VerifyView(const Vector3& direction) const {
    const engine::SceneObject& rig = *Owner().Parent();
    // Measured from the rig and not from the camera, so the present view does not matter. This
    // angle has no sign: 30 degrees left and 30 right both give 30, and _maxRotation.x bounds both
    // sides.
    const float yaw = engine::Angle(rig.Forward(), engine::ProjectOnPlane(direction, rig.Up()));
    const Vector3 upright = engine::ProjectOnPlane(direction, rig.Right());
    const float pitch = engine::Angle(rig.Forward(), upright) * engine::Sign(upright.y);
    // Angle gives no sign, so the world's y supplies it: positive above the horizon, negative
    // below.
    return yaw < _maxRotation.x && pitch > _minRotation.y && pitch < _maxRotation.y;
}

void CameraMovement::UpdateMovement() {
    const float step = TakeRealStep(_lastTime);
    if (_lookTo) {
        TurnToTarget(step);
        return;
    }
    // Uses the real step, so zooming keeps its pace when game time is slowed. _fovCurrentSpeed
    // carries the speed between calls, which keeps the motion smooth when the target changes
    // midway.
    Camera().SetFieldOfView(engine::SmoothDamp(Camera().FieldOfView(), _targetFOV, _fovCurrentSpeed,
                                               1 / FovChangeSpeed(), step, MaxFovSpeed));
    const Ref<LevelController> level = LevelController::Instance();
    if (!level || level->State() != LevelController::LevelState::Sniping) {
        return;
    }
    ReadInput(step);
    UpdateRecalibration();
    if (!level->HUD()->BlockInput()) {
        Owner().SetLocalEulerAngles({-_angle.y, _angle.x, 0.0f});
    }
}

void CameraMovement::TurnToTarget(float step) {
    const engine::Quaternion goal = engine::LookRotation(_lookTo->Position() + _lookToOffset - Owner().Position());
    Owner().SetRotation(engine::Lerp(Owner().Rotation(), goal, step * _lookToSpeed));
    if (_onLookToFinished && engine::Angle(Owner().Rotation(), goal) < LookToArrivalDegrees) {
        // The callback is taken out before it runs, so it fires once and may itself call LookTo
        // with a new callback without losing that one.
        std::exchange(_onLookToFinished, nullptr)();
    }
}

void CameraMovement::ReadInput(float step) {
    // Taken and cleared together, so inserted input acts in one reading.
    Vector2 input = std::exchange(_extraInput, Vector2(0.0f));
    if (App::UseTouchControl()) {
        // Eased and not assigned: when the finger stops, MeasureDrag gives zero and the turning
        // dies away over some frames.
        _currentTouchDelta = engine::Lerp(_currentTouchDelta, MeasureDrag(), step * _sensitivity.touchAcceleration);
        input += _currentTouchDelta;
    } else {
        // Clears what is left of a drag, so that switching back to touch control does not start
        // with a stale turn.
        _currentTouchDelta = Vector2(0.0f);
        input += MeasureTilt();
    }
    // A higher stability multiplier also makes the sway follow its target more slowly, besides
    // weakening new targets in SwayStrength.
    const float swayEasing = _randomSmooth * engine::Time::Delta() / _stabilityMultiplier;
    _randomDelta = engine::Lerp(_randomDelta, _currentRandom, swayEasing);
    input += _randomDelta;
    input.y = VerticalInput(input.y);

    // Input is a speed, so 30 degrees a second over 0.02 s turns the view by 0.6 degrees. Without
    // _ignoreTimeScale, slowed game time slows the turning as well.
    _angle += input * (_ignoreTimeScale ? step : engine::Time::Delta());
    // Wrapped before the clamps, whose limits are signed. With the x clamp off, the view can go
    // right round: 181 becomes -179.
    _angle = {WrapAngle(_angle.x), WrapAngle(_angle.y)};
    if (_clampXRotation) {
        _angle.x = engine::Clamp(_angle.x, _minRotation.x, _maxRotation.x);
    }
    if (_clampYRotation) {
        _angle.y = engine::Clamp(_angle.y, _minRotation.y, _maxRotation.y);
    }
}

Vector2 CameraMovement::MeasureDrag() {
    Vector2 sum(0.0f);
    int moved = 0;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (std::ranges::find(_draggingTouchs, touch.id) == _draggingTouchs.end()) {
            continue;
        }
        if (touch.phase == engine::TouchPhase::Ended) {
            _lastTouchPositions.erase(touch.id);
            continue;
        }
        // A finger not seen before is entered at its present position, so its first delta is zero;
        // a known one keeps its stored position until the exchange.
        Vector2& last = _lastTouchPositions.try_emplace(touch.id, touch.position).first->second;
        const Vector2 delta = touch.position - std::exchange(last, touch.position);
        sum += delta / static_cast<float>(engine::Screen::Height());
        // The average is taken over the fingers that moved, so a resting thumb does not halve the
        // speed of the other one.
        moved += delta != Vector2(0.0f) ? 1 : 0;
        // Reported for a still finger too, since pressure can change without movement.
        ReportPressure(touch);
    }
    const float frames = engine::Time::RealDelta() * DragFramesPerSecond;
    if (moved == 0 || frames == 0) {
        return Vector2(0.0f);
    }
    // On a screen 1000 pixels high, one finger moving 20 pixels gives 0.02; at 30 frames a second
    // that spans two reference frames, so Response receives 0.01.
    return Response(sum / static_cast<float>(moved) / frames) * TouchSensivity();
}

Vector2 CameraMovement::MeasureTilt() const {
    const Vector3 now = engine::Input::Acceleration();
    const Vector3 level = _initialDeviceAcceleration;
    // The x of the cross product grows with the sine of the angle between the two readings in the
    // y-z plane, so forward tilt is relative to the calibrated hold. Sideways tilt uses the
    // present x alone.
    const float forwards = -engine::Cross({0.0f, now.y, now.z}, {0.0f, level.y, level.z}).x;
    // A shake can push a reading past 1, where the arcsine has no value, hence the inner clamp.
    const Vector2 tilt = glm::asin(glm::clamp(Vector2(now.x, forwards), -1.0f, 1.0f));
    const Vector2 limit = CurrentZoom() > 1 ? _sensitivity.maxTiltAiming : _sensitivity.maxTilt;
    // The limit applies to the response and not to the raw tilt, and before the sensitivity scales
    // it.
    return glm::clamp(Response(tilt), -limit, limit) * AccelerometerSensivity();
}

Vector2 CameraMovement::Response(Vector2 input) const {
    // The power acts on the length, which keeps direction and sign. With a power of 2 and a
    // linearity of 0.125, a length of 0.5 gives 0.25 + 0.0625 = 0.3125, and 0.1 gives 0.0225, so
    // small movements stay fine.
    return engine::Normalized(input) * std::pow(engine::Magnitude(input), _sensitivity.power) +
           input * _sensitivity.linearity;
}

float CameraMovement::SensivityFactor() const {
    const float zoom = CurrentZoom();
    // Turning slows as the picture grows: at zoom 4 with a zoom power of 1 and both multipliers at
    // 1, the factor is a quarter.
    return (zoom > 1 ? _sensitivity.aimMultiplier : 1) * _sensivityMultiplier / std::pow(zoom, _sensitivity.zoomPower);
}

float CameraMovement::TouchSensivity() const {
    const float screenFactor = BigScreenUiAbTest::UseBigScreenUi() ? BigScreenUiAbTest::SensitivityMultiplier() : 1;
    return _sensitivity.touch * SensivityFactor() * screenFactor;
}

float CameraMovement::VerticalInput(float y) {
    if (!App::DynamicInvertY() || App::YAxisIsSet()) {
        return App::InvertYAxis() ? -y : y;
    }
    // The player has been asked to look up, and whichever way they drag is up.
    _totalYChange += y;
    return std::abs(y);
}

void CameraMovement::ReportPressure(const engine::Touch& touch) const {
    // The two checks test opposite sides of one threshold, so a touch raises at most one of these
    // events in a call.
    if (App::ForceTouch()->CheckFireUp(touch)) {
        FireUp();
    }
    if (App::ForceTouch()->CheckFireDown(touch)) {
        FireDown();
    }
}

void CameraMovement::UpdateRecalibration() {
    const bool atLimit =
        _angle.y >= _maxRotation.y - AtLimitDegrees || (_clampYRotation && _angle.y <= _minRotation.y + AtLimitDegrees);
    // The time at the limit must be unbroken, as one reading away from it starts again at zero. It
    // counts in touch control too, but the prompt is then held back.
    _recalibrationTimer = atLimit ? _recalibrationTimer + engine::Time::Delta() : 0;
    const bool stuck = !App::UseTouchControl() && _recalibrationTimer >= _recalibrateSeconds;
    // The level is used unchecked here, as UpdateMovement has already returned if there is none.
    LevelController::Instance()->HUD()->SetShowRecalibrate(stuck);
}

float CameraMovement::SwayStrength() const {
    const float stability = LevelController::Instance()->PlayerWeapon()->UpgradedParamsMods().Stability();
    // Stability divides: a speed of 2 with a stability of 4 and a multiplier of 2 gives 0.25
    // degrees a second.
    return _instabilitySpeed / (stability * _stabilityMultiplier);
}

engine::Routine CameraMovement::Sway() {
    while (true) {
        co_await engine::Seconds(_randomChangeTime +
                                 engine::Random::Range(-_randomChangeVariance, _randomChangeVariance));
        const float factor = SwaysMore(*LevelController::Instance()->PlayerWeapon()) ? SoftRifleSway : 1;
        // A point inside the circle varies both direction and strength. It becomes the target for
        // ReadInput, not the sway itself.
        _currentRandom = engine::Random::InsideUnitCircle() * SwayStrength() * factor;
    }
}

void CameraMovement::FullRandomSpeed() {
    // Normalizing moves the point to the circle's edge, which gives full strength in a random
    // direction. It lasts until Sway next draws.
    _currentRandom = engine::Normalized(engine::Random::InsideUnitCircle()) * SwayStrength();
}

}  // namespace quorrel::Player
