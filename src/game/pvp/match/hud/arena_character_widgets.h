#pragma once

#include <optional>
#include <vector>

#include "engine/base/curve.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"
#include "game/core/pools/scene_object_pool.h"

namespace engine {
class Camera;
}

namespace widgets {
class InterfaceCamera;
class Label;
class Picture;
class ProgressBar;
class Widget;
}  // namespace widgets

namespace quorrel {

class IArenaPlayer;
namespace Player {
class CameraMovement;
}

/// Screen placement shared by the widgets over a participant: a world point through the scope camera onto the
/// interface plane of the interface camera.
namespace ArenaScreenPlacement {
/// None when either camera is missing.
std::optional<engine::Vector3> OnInterface(const engine::Camera* playerCamera, const widgets::InterfaceCamera* uiCamera,
                                           const engine::Vector3& world, const engine::Vector2& screenOffset = {});
}  // namespace ArenaScreenPlacement

/// A number that rises from a hit participant and fades, then destroys its own object.
class ArenaDamageCounter : public engine::Component {
public:
    static void Describe(engine::Type<ArenaDamageCounter>& type);
    /// A quartic ease-out from `b` to `b + c` over the duration `d`.
    static float QuadEaseOut(float t, float b, float c, float d);

    void SetTarget(engine::SceneObject& target, engine::Ref<widgets::InterfaceCamera> uiCamera,
                   engine::Ref<engine::Camera> playerCamera, double damage);

private:
    void OnLateUpdate() override;

    engine::Ref<widgets::Label> _label;
    float _startYValue = 1.9f;        // metres
    float _changeYValue = 0.8f;       // metres
    float _animationDuration = 0.6f;  // seconds
    float _stayTime = 0.4f;           // seconds
    engine::Ref<widgets::InterfaceCamera> _uiCamera;
    engine::Ref<engine::Camera> _playerCamera;
    engine::Ref<engine::SceneObject> _target;
    float _animationTimer = 0;  // seconds
};

/// The bar over an opponent that flashes up when the opponent is hit and fades out again; never shown for one behind
/// the camera. The arena's layer keeps one a participant in its pool for the whole match.
class ArenaCharacterLifebar : public engine::Component, public Framework::SceneObjectPool::IPoolable {
public:
    static void Describe(engine::Type<ArenaCharacterLifebar>& type);
    /// A hit on a participant with a bar: the bar shows the health left when the local player hit, or when it already
    /// shows; only the local player's damage rises as a number.
    static void ShowHit(IArenaPlayer& participant, double damage, const IArenaPlayer* shooter);

    void SetTarget(engine::SceneObject& target, engine::Ref<widgets::InterfaceCamera> uiCamera,
                   engine::Ref<engine::Camera> playerCamera);
    /// The value to show, 0 to 1: the bar jumps there, holds, then fades.
    void SetValue(float value);
    bool IsVisible() const { return _logicVisible && _angleVisible; }
    void SetVisible(bool visible);
    void UpdateVisibility() { SetVisible(IsVisible()); }
    void FadeBar(float seconds);
    void DoNumericalCounter(double damage);
    void StopAnimations();

    const engine::Ref<widgets::InterfaceCamera>& UiCamera() const { return _uiCamera; }
    const engine::Ref<engine::Camera>& PlayerCamera() const { return _playerCamera; }
    const engine::Ref<widgets::Widget>& Widget() const { return _widget; }
    const engine::Ref<widgets::ProgressBar>& Bar() const { return _progressLifebar; }
    Framework::SceneObjectPool* Pool() const { return _pool; }
    void SetPool(Framework::SceneObjectPool* pool) override { _pool = pool; }
    void PoolReset(engine::SceneObject& original) override;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    engine::Routine DamageAnimation(float lost);
    engine::Routine Fade(float seconds);

    engine::Ref<widgets::ProgressBar> _progressLifebar;
    engine::Vector3 _offSet{0, 0, 0};  // interface units
    float _anchorHeight = 0;           // metres above the participant's feet
    float _fadeTime = 1.2f;            // seconds
    float _deadFadeTime = 0.5f;        // seconds
    engine::Curve _fadeCurve;
    std::vector<engine::Ref<widgets::Widget>> _bgWidgets;
    std::vector<engine::Ref<widgets::Widget>> _fgWidgets;
    engine::Ref<ArenaDamageCounter> _counterTemplate;

    engine::Ref<widgets::Widget> _widget;
    engine::Ref<widgets::InterfaceCamera> _uiCamera;
    engine::Ref<engine::Camera> _playerCamera;
    engine::Ref<engine::SceneObject> _target;
    float _valueToUpdate = 1;
    bool _logicVisible = false;
    bool _angleVisible = false;
    bool _isFading = false;
    Framework::SceneObjectPool* _pool = nullptr;
};

/// The name tag over a participant. It shows when the local player has held the scope, zoomed in far enough, on the
/// participant for a moment, and over the local player's killer until the local player is back.
class ArenaCharacterInfoLabel : public engine::Component, public Framework::SceneObjectPool::IPoolable {
public:
    static constexpr float AVATAR_HEIGHT_M = 1.7f;

    static void Describe(engine::Type<ArenaCharacterInfoLabel>& type);

    void SetTarget(IArenaPlayer& participant, engine::Ref<widgets::InterfaceCamera> uiCamera,
                   Player::CameraMovement& cameraMovement);
    bool Visible() const { return _visible || _forceVisible; }
    void UpdateVisibility();
    void SetVisible(bool visible);
    void Enable();
    void Disable();
    void CheckStateToLocalPlayer(const std::vector<IArenaPlayer*>& visibleTargets);
    void OnLocalPlayerKilled(const IArenaPlayer* killer);
    void ResetVisiblity() { _forceVisible = false; }
    void CheckTargetDied(double previousHealth, double currentHealth);

    void SetPool(Framework::SceneObjectPool* pool) override { _pool = pool; }
    void PoolReset(engine::SceneObject&) override {}

private:
    void OnLateUpdate() override;
    void OnDestroy() override;

    engine::Ref<widgets::Widget> _container;
    engine::Vector3 _screenOffset{0, 150, 0};         // screen pixels
    float _becomeVisibleDelay = 1.25f;                // seconds
    engine::Vector2 _viewAngleThreshold{0.1f, 0.5f};  // degrees
    float _zoomPercentThreshold = 0.7f;               // of the weapon's greatest zoom
    engine::Ref<widgets::Label> _characterNam;
    engine::Ref<widgets::Picture> _characterCountryFlag;
    engine::Ref<widgets::Picture> _clanWarsTexture;  // not shown in the arena

    engine::Ref<widgets::InterfaceCamera> _uiCamera;
    engine::Ref<engine::Camera> _playerCamera;
    engine::Ref<Player::CameraMovement> _playerCameraMovement;
    float _playerMaxZoom = 1;
    engine::Ref<engine::SceneObject> _targetTransform;
    IArenaPlayer* _target = nullptr;
    float _becomeVisibleCounter = 0;  // seconds
    bool _visible = false;
    bool _forceVisible = false;
    Framework::SceneObjectPool* _pool = nullptr;
};

}  // namespace quorrel
