#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/audio/audio_clip_info.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

namespace quorrel::Player {

class WeaponBob;

/// The aiming camera: turns by drags or by tilt, sways, keeps to the spot's arc, and zooms into the scope. Angles are
/// degrees, with x to the right and y up. Without a level or a weapon it stays unzoomed. The source is split by
/// concern, into "camera_movement_*.cpp".
class CameraMovement : public engine::Component {
public:
    /// How the view answers the hand.
    struct Sensitivity {
        static void Describe(engine::Type<Sensitivity>& type);

        float touch = 0;
        float touchAcceleration = 0;
        engine::Vector2 accelerometer{0.0f};
        /// The response to drag and tilt alike is `x^power + x * linearity`.
        float power = 2;
        float linearity = 0.125f;
        float aimMultiplier = 1;
        engine::Vector2 maxTilt{0.0f};
        engine::Vector2 maxTiltAiming{0.0f};
        float zoomPower = 1;
    };

    static void Describe(engine::Type<CameraMovement>& type);

    /// Every frame, with the zoom's whole part.
    engine::Event<int> OnZoomToggle;
    engine::Event<float> OnChangeZoomValue;
    /// The scope has been raised or lowered.
    engine::Event<> OnSwitchAiming;
    /// A hard press on the screen, and its end.
    engine::Event<> FireDown;
    engine::Event<> FireUp;

    // Turning: camera_movement.cpp.

    void AimBegin(int finger);
    void AimEnd(int finger);
    void ResetAim();
    /// Takes the way that the device is held now as level.
    void CalibrateAccelerometer();
    /// Also turns the view back to where it began.
    void CalibrateAndReset();
    /// Extra input for the next frame, in degrees a second.
    void InsertInput(engine::Vector2 input) { _extraInput = input; }
    /// Settles the vertical direction by the way that the player has dragged so far.
    void CloseYAxisSelection() const;

    /// Turns to the target and stays on it, deaf to input. None ends that. `onFinished` is called once, on arrival.
    void LookTo(engine::SceneObject* target, const engine::Vector3& offset = engine::Vector3(0.0f),
                std::function<void()> onFinished = {});
    void LookToGenericObject(engine::SceneObject* target) { LookTo(target); }
    void ResetLookTo() { LookTo(nullptr); }
    /// Whether a direction in the world lies within the arc.
    bool VerifyView(const engine::Vector3& direction) const;

    engine::Vector2 Angle() const { return _angle; }
    engine::Vector2 MinRotation() const { return _minRotation; }
    engine::Vector2 MaxRotation() const { return _maxRotation; }
    /// Draws a new sway at full strength.
    void FullRandomSpeed();

    Sensitivity& Tuning() { return _sensitivity; }
    float TouchSensivity() const;
    engine::Vector2 AccelerometerSensivity() const { return _sensitivity.accelerometer * SensivityFactor(); }
    float SensivityMultiplier() const { return _sensivityMultiplier; }
    void SetSensivityMultiplier(float factor) { _sensivityMultiplier = factor; }
    /// More is steadier.
    float StabilityMultiplier() const { return _stabilityMultiplier; }
    void SetStabilityMultiplier(float factor) { _stabilityMultiplier = factor; }
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

    // Zoom: camera_movement_zoom.cpp.

    /// What the controls ask for at this moment; 1 is not zoomed.
    virtual float CurrentZoom() const;
    bool IsAiming() const { return _currentZoom != 1; }
    std::optional<float> OverrideZoom() const { return _overrideZoom; }
    void SetOverrideZoom(std::optional<float> zoom) { _overrideZoom = zoom; }
    void IncreaseZoomLevel();
    /// Lowers the scope, and puts the zoom control back.
    void ResetZoom();
    void UpdateZoom();
    /// Asks the display to move its slider.
    void ChangeZoomValue(float value) const { OnChangeZoomValue(value); }
    void ToggleAim() { Start(SwitchAiming()); }
    /// The scope's recoil.
    void ShootAnimation();
    /// Narrows the picture to the part that the scope shows, or with `reset` gives it the whole screen.
    static void SquerizeViewport(engine::Camera& camera, bool reset);

    engine::Camera& Camera() const;
    const engine::Ref<Player::WeaponBob>& WeaponBob() const { return _weaponBob; }
    bool EnableWeaponCamera() const;
    void SetEnableWeaponCamera(bool enable);

protected:
    virtual float GetZoom() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    engine::Routine Settle();
    void UpdateMovement();
    void TurnToTarget(float step);
    void ReadInput(float step);
    engine::Vector2 MeasureDrag();
    engine::Vector2 MeasureTilt() const;
    engine::Vector2 Response(engine::Vector2 input) const;
    float SensivityFactor() const;
    float VerticalInput(float y);
    void ReportPressure(const engine::Touch& touch) const;
    void UpdateRecalibration();
    engine::Routine Sway();
    float SwayStrength() const;

    void ApplyZoom(float zoom);
    float RetryEasing() const;
    float FovChangeSpeed() const;
    engine::Routine SwitchAiming();

    Sensitivity _sensitivity;
    float _zoomFOVRetryAdjustmentFactor = 0.95f;
    int _maxRetryAdjustment = 5;
    bool _clampXRotation = true;
    bool _clampYRotation = true;
    engine::Vector2 _minRotation{0.0f};
    engine::Vector2 _maxRotation{0.0f};
    float _aimDelay = 0;  // seconds from zooming in to the scope's picture
    engine::Ref<engine::SceneObject> _crossHair;
    engine::Ref<engine::SceneObject> _crossHairView;
    engine::Ref<Player::WeaponBob> _weaponBob;
    float _randomChangeTime = 0;  // seconds
    float _randomChangeVariance = 0;
    float _instabilitySpeed = 0;  // degrees a second, at a stability of 1
    float _randomSmooth = 0;
    float _lookToSpeed = 0;
    Framework::AudioClipInfo _zoomSwitchSound;
    float _fovChangeSpeed = 2;
    float _fovChangeSpeedSlider = 15;
    float _recalibrateSeconds = 2.5f;
    engine::Ref<engine::Camera> _weaponCamera;

    engine::Vector2 _angle{0.0f};
    engine::Vector2 _startingAngle{0.0f};
    engine::Vector3 _initialDeviceAcceleration{0.0f};
    std::vector<int> _draggingTouchs;
    std::map<int, engine::Vector2> _lastTouchPositions;
    engine::Vector2 _currentTouchDelta{0.0f};
    engine::Vector2 _extraInput{0.0f};
    engine::Vector2 _randomDelta{0.0f};
    engine::Vector2 _currentRandom{0.0f};
    float _sensivityMultiplier = 1;
    float _stabilityMultiplier = 1;
    bool _ignoreTimeScale = false;
    float _recalibrationTimer = 0;
    float _totalYChange = 0;
    double _lastTime = 0;  // real seconds

    engine::Ref<engine::SceneObject> _lookTo;
    engine::Vector3 _lookToOffset{0.0f};
    std::function<void()> _onLookToFinished;

    float _startingZoom = 1;  // the tangent of half the unzoomed field of view
    float _currentZoom = 1;
    int _currentZoomLevel = 0;
    std::optional<float> _overrideZoom;
    bool _zooming = false;
    float _targetFOV = 0;
    float _fovCurrentSpeed = 0;
};

}  // namespace quorrel::Player
