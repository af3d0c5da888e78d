/*
 * Keeps the widgets over match participants in place: each late update takes a world point above
 * the target, projects it through the player's camera onto the interface plane and moves the
 * widget there. A hit enters through `ShowHit`, which stores the new health on the participant's
 * bar and, for the local player's hits, spawns a rising number; the bar's own late update then
 * notices the changed value and runs the hold and fade. The bar's alpha is shared between that
 * routine and the per-frame visibility, with `_isFading` deciding which one may write it. The name
 * tag works apart from hits, from zoom, aim angle and time on target. `SetTarget` has to come
 * first, because without a target the late updates do nothing.
 */
#include "game/pvp/match/hud/arena_character_widgets.h"

#include <cmath>

#include "engine/base/format.h"
#include "engine/base/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/shooter/camera_movement.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/interface_camera.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/root.h"

namespace quorrel {

namespace {

const engine::Registered<ArenaDamageCounter, ArenaCharacterLifebar, ArenaCharacterInfoLabel> registered;

// The hold before the fade. A further hit within it stops the running routine, so the hold starts
// again from that hit.
constexpr float HoldAfterHitSeconds = 0.25f;
// Differences up to this count as none, so rounding in the bar's value does not start the
// animation again.
constexpr float ChangeToShow = 0.001f;  // of the bar
constexpr float BarAsEmpty = 0.01f;     // of the bar
constexpr float AlphaAsTransparent = 0.005f;
constexpr int BackDepth = -10;
constexpr int FrontDepth = -8;

// Gives the whole tree one depth. Inactive children are included because the country flag may
// already be switched off when this runs, and it must have the right depth once a later target
// turns it on.
void SetDepthBelow(engine::SceneObject& root, int depth) {
    for (const engine::Ref<widgets::Widget>& widget :
         root.GetAllInChildren<widgets::Widget>(engine::Inactive::Include)) {
        widget->SetDepth(depth);
    }
}

}  // namespace

// The offset is in unscaled pixels and is multiplied by the root's pixel scale before it is added
// to the screen point. Points behind the camera are not filtered out here, so a caller that needs
// that must test it, as the lifebar does with `_angleVisible`.
std::optional<engine::Vector3> ArenaScreenPlacement::OnInterface(const engine::Camera* playerCamera,
                                                                 const widgets::InterfaceCamera* uiCamera,
                                                                 const engine::Vector3& world,
                                                                 const engine::Vector2& screenOffset) {
    if (playerCamera == nullptr || uiCamera == nullptr) {
        return std::nullopt;
    }
    const engine::Vector3 screen = playerCamera->WorldToScreenPoint(world);
    engine::Vector3 placed =
        uiCamera->ScreenToWorld(engine::Vector2(screen) + screenOffset * widgets::Root::PixelScale());
    // Drops the depth left over from the projection, so that the widgets all lie in the plane z =
    // 0.
    placed.z = 0;
    return placed;
}

void ArenaDamageCounter::Describe(engine::Type<ArenaDamageCounter>& type) {
    type.Field("label", &ArenaDamageCounter::_label).Required();
    type.Field("startYValue", &ArenaDamageCounter::_startYValue);
    type.Field("changeYValue", &ArenaDamageCounter::_changeYValue);
    type.Field("animationDuration", &ArenaDamageCounter::_animationDuration);
    type.Field("stayTime", &ArenaDamageCounter::_stayTime);
}

// The power term runs from 1 at `t` = 0 to 0 at `t` = `d`, so the result runs from `b` to `b + c`,
// fast at first. With `b` = 1.9 and `c` = 0.8, half the time gives 1.9 + 0.9375 * 0.8 = 2.65, most
// of the way to 2.7. `d` must not be 0; the late update calls this only while the timer is below
// the duration, which rules that out.
float ArenaDamageCounter::QuadEaseOut(float t, float b, float c, float d) {
    return b - (std::pow(t / d - 1, 4.0f) - 1) * c;
}

void ArenaDamageCounter::SetTarget(engine::SceneObject& target, engine::Ref<widgets::InterfaceCamera> uiCamera,
                                   engine::Ref<engine::Camera> playerCamera, double damage) {
    _target = &target;
    _uiCamera = std::move(uiCamera);
    _playerCamera = std::move(playerCamera);
    _animationTimer = 0;
    // A whole number shows no decimals.
    _label->SetText(engine::Format("{0}", damage));
}

// Rises, then fades, then goes. With 0.6 s of animation and 0.4 s of stay, the alpha at 0.8 s is 1
// - 0.2 / 0.4 = 0.5, and the object is destroyed from 1.0 s on. The position is set only during
// the rise, so the fading number no longer follows the target. A stay time of 0 skips the fade
// branch and its division.
void ArenaDamageCounter::OnLateUpdate() {
    if (!_target) {
        return;
    }
    _animationTimer += engine::Time::Delta();
    if (_animationTimer < _animationDuration) {
        const float rise = QuadEaseOut(_animationTimer, _startYValue, _changeYValue, _animationDuration);
        if (const auto placed = ArenaScreenPlacement::OnInterface(_playerCamera.Pointer(), _uiCamera.Pointer(),
                                                                  _target->Position() + engine::Axis::Up * rise)) {
            Owner().SetPosition(*placed);
        }
    } else if (_animationTimer < _animationDuration + _stayTime) {
        _label->SetAlpha(1 - (_animationTimer - _animationDuration) / _stayTime);
    } else {
        engine::Destroy(&Owner());
    }
}

void ArenaCharacterLifebar::Describe(engine::Type<ArenaCharacterLifebar>& type) {
    type.Field("progressLifebar", &ArenaCharacterLifebar::_progressLifebar).Required();
    type.Field("offSet", &ArenaCharacterLifebar::_offSet);
    type.Field("anchorHeight", &ArenaCharacterLifebar::_anchorHeight);
    type.Field("fadeTime", &ArenaCharacterLifebar::_fadeTime);
    type.Field("deadFadeTime", &ArenaCharacterLifebar::_deadFadeTime);
    type.Field("fadeCurve", &ArenaCharacterLifebar::_fadeCurve);
    type.Field("bgWidgets", &ArenaCharacterLifebar::_bgWidgets);
    type.Field("fgWidgets", &ArenaCharacterLifebar::_fgWidgets);
    type.Field("counterTemplate", &ArenaCharacterLifebar::_counterTemplate).Required();
}

// A null shooter counts as not local. Such a hit only refreshes a bar that is already showing, so
// fights between others do not reveal bars. The object is activated before the value is set,
// because the change is picked up by the bar's late update.
void ArenaCharacterLifebar::ShowHit(IArenaPlayer& participant, double damage, const IArenaPlayer* shooter) {
    const engine::Ref<ArenaCharacterLifebar>& bar = participant.LifeBar();
    const bool local = shooter != nullptr && shooter->IsLocal();
    if (!bar || (!local && !(bar->Owner().IsActive() && bar->IsVisible()))) {
        return;
    }
    const IHealthCharacter& health = participant.HealthCharacter();
    bar->Owner().SetActive(true);
    bar->SetVisible(true);
    // The share of health left, for example 30 of 120 gives 0.25. A participant without a positive
    // maximum shows an empty bar instead of dividing by zero.
    bar->SetValue(health.MaxHealth() > 0 ? static_cast<float>(health.CurrentHealth() / health.MaxHealth()) : 0.0f);
    if (local) {
        bar->DoNumericalCounter(damage);
    }
}

void ArenaCharacterLifebar::OnStart() {
    _widget = _progressLifebar->Get<widgets::Widget>();
    if (_widget) {
        _widget->SetAlpha(0);
    }
    Owner().SetActive(false);
}

void ArenaCharacterLifebar::SetTarget(engine::SceneObject& target, engine::Ref<widgets::InterfaceCamera> uiCamera,
                                      engine::Ref<engine::Camera> playerCamera) {
    _target = &target;
    _uiCamera = std::move(uiCamera);
    _playerCamera = std::move(playerCamera);
    // Looked up here as well as in `OnStart`, so the fades have their widget whichever of the two
    // runs first.
    _widget = _progressLifebar->Get<widgets::Widget>();
    for (const engine::Ref<widgets::Widget>& widget : _bgWidgets) {
        widget->SetDepth(BackDepth);
    }
    for (const engine::Ref<widgets::Widget>& widget : _fgWidgets) {
        widget->SetDepth(FrontDepth);
    }
}

// Only stores the goal; the late update moves the bar. The clamp matters because `DamageAnimation`
// clamps too: a goal of 1.2 could never be reached, and the difference of 0.2 would restart the
// animation every frame.
void ArenaCharacterLifebar::SetValue(float value) {
    _valueToUpdate = engine::Clamp01(value);
    _logicVisible = true;
}

// Ignored during a fade. The late update calls this every frame and would otherwise put the alpha
// back to 1 between the steps of `Fade`.
void ArenaCharacterLifebar::SetVisible(bool visible) {
    if (!_isFading && _widget) {
        _widget->SetAlpha(visible ? 1.0f : 0.0f);
    }
}

void ArenaCharacterLifebar::FadeBar(float seconds) {
    if (Owner().IsActive()) {
        Start(Fade(seconds));
    }
}

// A routine stopped in mid-fade never reaches its own reset of `_isFading`. Without the reset
// here, `SetVisible` would stay locked out.
void ArenaCharacterLifebar::StopAnimations() {
    StopAllRoutines();
    _isFading = false;
}

void ArenaCharacterLifebar::DoNumericalCounter(double damage) {
    if (!_target) {
        return;
    }
    const engine::Ref<ArenaDamageCounter> counter = engine::Instantiate(_counterTemplate, {.parent = &Owner()});
    counter->Owner().SetActive(true);
    counter->SetTarget(*_target, _uiCamera, _playerCamera, damage);
}

// Empties the shown bar but leaves `_valueToUpdate` as it is, so a later late update with a target
// sees the difference and moves the bar to that goal.
void ArenaCharacterLifebar::PoolReset(engine::SceneObject&) {
    _progressLifebar->SetValue(0);
}

void ArenaCharacterLifebar::OnLateUpdate() {
    if (!_target) {
        return;
    }
    if (const auto placed = ArenaScreenPlacement::OnInterface(_playerCamera.Pointer(), _uiCamera.Pointer(),
                                                              _target->Position() + engine::Axis::Up * _anchorHeight)) {
        Owner().SetPosition(*placed + _offSet);
    }
    if (_playerCamera) {
        const engine::SceneObject& camera = _playerCamera->Owner();
        // In front of the camera means a positive dot product of its forward direction and the
        // line to the target; exactly sideways counts as not visible.
        _angleVisible = engine::Dot(camera.Forward(), _target->Position() - camera.Position()) > 0;
    }
    // A bar at 0.8 with a goal of 0.55 starts the animation with a loss of 0.25. The old routine
    // is stopped first, so that two never drive the alpha together, and this also clears
    // `_isFading`, so the `UpdateVisibility` below can bring a half-faded bar back to full alpha
    // in the same frame.
    if (std::abs(_valueToUpdate - _progressLifebar->Value()) > ChangeToShow) {
        StopAnimations();
        Start(DamageAnimation(_progressLifebar->Value() - _valueToUpdate));
    }
    UpdateVisibility();
}

// `lost` is negative when the bar has to rise. The bar moves before the first wait, so that later
// frames find no difference left and do not start this again.
engine::Routine ArenaCharacterLifebar::DamageAnimation(float lost) {
    _progressLifebar->SetValue(engine::Clamp01(_progressLifebar->Value() - lost));
    co_await engine::Seconds(HoldAfterHitSeconds);
    // Chosen after the hold: a goal of 0.25 fades over `_fadeTime`, one of 0.005 counts as empty
    // and takes `_deadFadeTime`.
    const float duration = _valueToUpdate > BarAsEmpty ? _fadeTime : _deadFadeTime;
    if (_widget) {
        // The alpha may be 0 here, with the target behind the camera. `Fade` would then return at
        // once and leave `_logicVisible` set, so the bar would show again as soon as the camera
        // turned.
        _widget->SetAlpha(1);
    }
    co_await Fade(duration);
}

// Reads the curve backwards, from 1 towards 0: 0.3 s into a fade of 1.2 s it evaluates 0.75. Time
// comes from the real clock, not from summed frame deltas. With `seconds` at 0 the loop body and
// its division are skipped and the bar vanishes at once.
engine::Routine ArenaCharacterLifebar::Fade(float seconds) {
    if (!_widget || std::abs(_widget->Alpha()) < AlphaAsTransparent) {
        co_return;
    }
    _isFading = true;
    if (!_logicVisible) {
        co_await engine::NextFrame();
    } else {
        const double start = engine::Time::Real();
        for (double elapsed = 0; elapsed < seconds; elapsed = engine::Time::Real() - start) {
            _widget->SetAlpha(_fadeCurve.Evaluate(1 - static_cast<float>(elapsed / seconds)));
            co_await engine::NextFrame();
        }
    }
    _widget->SetAlpha(0);
    // Cleared along with `_isFading`; otherwise the next `UpdateVisibility` would set the alpha
    // back to 1.
    _logicVisible = false;
    _isFading = false;
}

// The container and the name are used without a test and so are required; the flag and clan
// pictures may be absent and are tested before use.
void ArenaCharacterInfoLabel::Describe(engine::Type<ArenaCharacterInfoLabel>& type) {
    type.Field("container", &ArenaCharacterInfoLabel::_container).Required();
    type.Field("screenOffset", &ArenaCharacterInfoLabel::_screenOffset);
    type.Field("becomeVisibleDelay", &ArenaCharacterInfoLabel::_becomeVisibleDelay);
    type.Field("viewAngleThreshold", &ArenaCharacterInfoLabel::_viewAngleThreshold);
    type.Field("zoomPercentThreshold", &ArenaCharacterInfoLabel::_zoomPercentThreshold);
    type.Field("characterNam", &ArenaCharacterInfoLabel::_characterNam).Required();
    type.Field("characterCountryFlag", &ArenaCharacterInfoLabel::_characterCountryFlag);
    type.Field("clanWarsTexture", &ArenaCharacterInfoLabel::_clanWarsTexture);
}

void ArenaCharacterInfoLabel::SetTarget(IArenaPlayer& participant, engine::Ref<widgets::InterfaceCamera> uiCamera,
                                        Player::CameraMovement& cameraMovement) {
    // The tag can be given a new target. Without this, the death of the previous one would still
    // hide it.
    if (_target != nullptr) {
        _target->HealthCharacter().OnHealthChanged().RemoveAll(this);
    }
    participant.HealthCharacter().OnHealthChanged().Add(this, &ArenaCharacterInfoLabel::CheckTargetDied);
    _target = &participant;
    _targetTransform = &participant.SceneObject();
    _playerCameraMovement = &cameraMovement;
    _uiCamera = std::move(uiCamera);
    _playerCamera = &cameraMovement.Camera();
    if (const engine::Ref<LevelController> level = LevelController::Instance()) {
        if (const engine::Ref<WeaponData> weapon = level->PlayerWeapon()) {
            // Read once for each target. Without a level or weapon the earlier value stays, at
            // first 1.
            _playerMaxZoom = weapon->UpgradedParamsMods().MaxZoom();
        }
    }
    _characterNam->SetText(participant.DisplayName());
    if (_characterCountryFlag) {
        const engine::Ref<FlagData> flag = participant.CountryFlag();
        _characterCountryFlag->SetTexture(flag ? flag->Sprite() : nullptr);
        _characterCountryFlag->Owner().SetActive(static_cast<bool>(flag));
    }
    if (_clanWarsTexture) {
        _clanWarsTexture->Owner().SetActive(false);
    }
    SetDepthBelow(_container->Owner(), BackDepth);
}

void ArenaCharacterInfoLabel::UpdateVisibility() {
    SetVisible(Visible());
}

void ArenaCharacterInfoLabel::SetVisible(bool visible) {
    _container->SetAlpha(visible ? 1.0f : 0.0f);
}

void ArenaCharacterInfoLabel::Enable() {
    Owner().SetActive(true);
}

// The alpha goes to 0 as well, so a tag enabled again stays unseen until its late update or a kill
// shows it.
void ArenaCharacterInfoLabel::Disable() {
    _container->SetAlpha(0);
    Owner().SetActive(false);
}

void ArenaCharacterInfoLabel::CheckStateToLocalPlayer(const std::vector<IArenaPlayer*>& visibleTargets) {
    if (std::ranges::find(visibleTargets, _target) != visibleTargets.end()) {
        Enable();
    } else {
        Disable();
    }
}

void ArenaCharacterInfoLabel::OnLocalPlayerKilled(const IArenaPlayer* killer) {
    // The null test matters for a tag without a target, whose `_target` is null too and would
    // match an unknown killer.
    if (killer != nullptr && killer == _target) {
        _forceVisible = true;
        Enable();
        _container->SetAlpha(1);
    }
}

// Hides the tag even when `_forceVisible` is set, since the whole object is switched off.
void ArenaCharacterInfoLabel::CheckTargetDied(double, double currentHealth) {
    if (currentHealth <= 0) {
        Disable();
    }
}

void ArenaCharacterInfoLabel::OnLateUpdate() {
    if (_target == nullptr || !_targetTransform || !_playerCameraMovement || !_playerCamera) {
        return;
    }
    // With a greatest zoom of 10 and a threshold of 0.7, a zoom of 6 gives 0.6 and hides the tag.
    // The killer's tag skips this test, as the local player need not be zoomed in to see it.
    if (!_forceVisible && _playerCameraMovement->CurrentZoom() / _playerMaxZoom < _zoomPercentThreshold) {
        _visible = false;
        UpdateVisibility();
        return;
    }
    const engine::Vector3 position = _targetTransform->Position();
    if (const auto placed = ArenaScreenPlacement::OnInterface(_playerCamera.Pointer(), _uiCamera.Pointer(),
                                                              position + engine::Axis::Up * AVATAR_HEIGHT_M,
                                                              engine::Vector2(_screenOffset))) {
        Owner().SetPosition(*placed);
    }
    const engine::SceneObject& camera = _playerCamera->Owner();
    const engine::Vector3 d = position - camera.Position();
    const engine::Vector3 f = camera.Forward();
    // The bearing error on the ground plane alone; height is left to the vertical angle. A limit
    // of 0.1 degrees is about 0.17 m to the side at 100 m.
    const float horizontal = engine::Angle(engine::Vector2(f.x, f.z), engine::Vector2(d.x, d.z));
    // Measured in the upright plane of each line of sight: in the plane of z and y alone, an opponent off to the
    // side, along x, could never be aimed at closely enough.
    const float vertical =
        engine::Angle(engine::Vector2(engine::Magnitude(engine::Vector2(f.x, f.z)), f.y),
                      engine::Vector2(engine::Magnitude(engine::Vector2(d.x, d.z)), d.y + AVATAR_HEIGHT_M));
    // Both angles must hold in every counted frame, as one miss starts the count from 0. The
    // vertical one is taken to the head: level with the head at 100 m, aiming at the feet is about
    // 1 degree off and fails a limit of 0.5.
    if (horizontal < _viewAngleThreshold.x && vertical < _viewAngleThreshold.y) {
        _becomeVisibleCounter += engine::Time::Delta();
    } else {
        _becomeVisibleCounter = 0;
    }
    _visible = _becomeVisibleCounter > _becomeVisibleDelay;
    UpdateVisibility();
}

void ArenaCharacterInfoLabel::OnDestroy() {
    // `_target` is a plain pointer and cannot tell whether the participant still exists, so the
    // reference to its scene object is tested before it is used.
    if (_target != nullptr && _targetTransform) {
        _target->HealthCharacter().OnHealthChanged().RemoveAll(this);
    }
}

}  // namespace quorrel
