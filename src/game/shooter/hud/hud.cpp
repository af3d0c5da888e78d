/*
 * Turns buttons, keys and the zoom slider into events for listeners, and shows or hides the
 * sniping controls to suit the block flags, the control settings and the ammo. Within a level,
 * OnCreate subscribes to the player's camera and ammo, so their changes flow in through the
 * handlers that FollowPlayer adds, while presses flow out as events such as FiredDown. The flag
 * setters meet in UpdateUI, which works out the controls' visibility afresh from the current
 * state. Three getters choose between the big screen's widgets and the ordinary ones, and the
 * layout code goes through them.
 */
#include "game/shooter/hud/hud.h"

#include "engine/input/input.h"
#include "engine/input/pointer_lock.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/mission/events/start_lights.h"
#include "game/mission/level_controller.h"
#include "game/shooter/aiming/big_screen_ui_ab_test.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/celebrations.h"
#include "game/shooter/hud/hud_clip.h"
#include "game/shooter/hud/hud_messages.h"
#include "game/shooter/hud/hud_warnings.h"
#include "game/shooter/hud/kill_bar.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"

namespace quorrel::GameScreen {
namespace {

using BigScreenUiAbTest::UseBigScreenUi;
using engine::Key;
using engine::Ref;
namespace Input = engine::Input;

constexpr float ZoomKeyStep = 0.25f;
/// How far the slider makes way for the touch controls, in screen heights.
constexpr float SliderLift = 0.04f;
constexpr float BigScreenSliderLift = 0.33f;

// Nothing reads this object; it is here for what its construction does, at static initialization.
const engine::Registered<HUD> registered;

// The clip size with mods counted, or 0 when there is no level or no weapon. The reload button is
// judged against this number.
int FullClip() {
    const Ref<LevelController> level = LevelController::Instance();
    const Ref<WeaponData> weapon = level ? level->PlayerWeapon() : nullptr;
    return weapon ? weapon->UpgradedParamsMods().ClipSize() : 0;
}

}  // namespace

// Binds names to members, private ones included, which works because Describe is itself a member.
// The zoom labels are the one field not marked as required, and UpdateZoomLevel simply loops over
// none if the list is empty.
void HUD::Describe(engine::Type<HUD>& type) {
    type.Field("ammoClip", &HUD::_ammoClip).Required();
    type.Field("ammoClipLeft", &HUD::_ammoClipLeft).Required();
    type.Field("ammoClipLeftBigScreen", &HUD::_ammoClipLeftBigScreen).Required();
    type.Field("shootButton", &HUD::_shootButton).Required();
    type.Field("shootTouchButton", &HUD::_shootTouchButton).Required();
    type.Field("shootTouchButtonBigScreen", &HUD::_shootTouchButtonBigScreen).Required();
    type.Field("focusButton", &HUD::_focusButton).Required();
    type.Field("recalibrateButton", &HUD::_recalibrateButton).Required();
    type.Field("messages", &HUD::_messages).Required();
    type.Field("fade", &HUD::_fade).Required();
    type.Field("bloodyScreen", &HUD::_bloodyScreen).Required();
    type.Field("warnings", &HUD::_warnings).Required();
    type.Field("screenInfo1Caption", &HUD::_screenInfo1Caption).Required();
    type.Field("screenInfo1Label", &HUD::_screenInfo1Label).Required();
    type.Field("screenInfo1Group", &HUD::_screenInfo1Group).Required();
    type.Field("screenInfo2Caption", &HUD::_screenInfo2Caption).Required();
    type.Field("screenInfo2Label", &HUD::_screenInfo2Label).Required();
    type.Field("screenInfo2Group", &HUD::_screenInfo2Group).Required();
    type.Field("zoomLabels", &HUD::_zoomLabels);
    type.Field("photo", &HUD::_photo).Required();
    type.Field("photoGroup", &HUD::_photoGroup).Required();
    type.Field("zoomSlider", &HUD::_zoomSlider).Required();
    type.Field("zoomSliderBigScreen", &HUD::_zoomSliderBigScreen).Required();
    type.Field("zoomButton", &HUD::_zoomButton).Required();
    type.Field("pauseButton", &HUD::_pauseButton).Required();
    type.Field("reloadButton", &HUD::_reloadButton).Required();
    type.Field("powerupGroup", &HUD::_powerupGroup).Required();
    type.Field("touchControlsGroup", &HUD::_touchControlsGroup).Required();
    type.Field("touchAim", &HUD::_touchAim).Required();
    type.Field("objectiveLabelGroup", &HUD::_objectiveLabelGroup).Required();
    type.Field("objectiveLabel", &HUD::_objectiveLabel).Required();
    type.Field("killBar", &HUD::_killBar).Required();
    type.Field("vipHealth", &HUD::_vipHealth).Required();
    type.Field("vipHealthGroup", &HUD::_vipHealthGroup).Required();
    type.Field("wantedTexture", &HUD::_wantedTexture).Required();
    type.Field("protectTexture", &HUD::_protectTexture).Required();
    type.Field("goalUiFeedback", &HUD::_goalUiFeedback).Required();
    type.Field("olympicLights", &HUD::_olympicLights).Required();
    type.Method("OnFireDown", &HUD::OnFireDown);
    type.Method("OnFireUp", &HUD::OnFireUp);
    type.Method("OnFocusPressed", &HUD::OnFocusPressed);
    type.Method("OnPausePressed", &HUD::OnPausePressed);
    type.Method("OnToggleZoom", &HUD::OnToggleZoom);
    type.Method("OnRecalibrate", &HUD::OnRecalibrate);
    type.Method("OnReloadPressed", &HUD::OnReloadPressed);
    type.Method("OnAimStart", &HUD::OnAimStart);
    type.Method("OnAimEnd", &HUD::OnAimEnd);
    type.Method("UpdateZoom", &HUD::UpdateZoom);
}

void HUD::OnCreate() {
    // FollowPlayer uses the level without testing it, so this check must stay ahead of that call.
    if (!LevelController::Instance()) {
        return;
    }
    FollowPlayer();
    UpdateZoomLevel(1);
    for (const auto& hidden : {_fade, _focusButton, _photoGroup, _objectiveLabelGroup, _screenInfo1Group,
                               _screenInfo2Group, _vipHealthGroup}) {
        hidden->SetActive(false);
    }
    _killBar->Owner().SetActive(false);
    _messages->HideReloadingWarning();
    UpdateUI();
}

void HUD::FollowPlayer() {
    const Ref<LevelController> level = LevelController::Instance();
    const Ref<Player::CharacterShooter> player = level->Player();
    if (!player) {
        return;
    }
    // The message handlers are bound to the messages component itself, so those events reach it
    // without passing through the HUD.
    HUDMessages* messages = _messages;
    player->CameraMovement()->OnZoomToggle.Add(this, &HUD::UpdateZoomLevel);
    player->CameraMovement()->OnChangeZoomValue.Add(this, &HUD::ChangeZoomValue);
    player->CameraMovement()->OnSwitchAiming.Add(messages, &HUDMessages::UpdateZoomTutorialObjects);
    level->HeadshotScored.Add(messages, &HUDMessages::ShowHeadshotCelebration);
    player->CurrentAmmoChanged.Add(this, &HUD::OnAmmoChanged);
    player->StartReloading.Add(messages, &HUDMessages::ShowReloadingWarning);
    player->EndReloading.Add(messages, &HUDMessages::HideReloadingWarning);
}

void HUD::OnEnable() {
    Screen::OnEnable();
    // The control settings may differ from when the screen was last shown, so the layout is worked
    // out again. The zoom tutorial is then swapped for the one that matches the present zoom
    // control.
    UpdateUI();
    if (_messages->IsShowingZoomTutorial() && App::UseZoomSlider()) {
        _messages->ShowZoomSliderTutorial();
    } else if (_messages->IsShowingZoomSliderTutorial() && !App::UseZoomSlider()) {
        _messages->ShowZoomTutorial();
    }
}

void HUD::OnDisable() {
    Screen::OnDisable();
    // OnUpdate holds the lock for as long as Shift is down. Without this release, a screen
    // disabled with Shift still held would leave the pointer locked.
    Input::SetPointerLocked(false);
}

void HUD::OnUpdate() {
    Input::SetPointerLocked(Input::IsHeld(Key::Shift));
    // The release is read before the press, so if both fall in one frame, listeners hear FiredUp
    // first and FiredDown last.
    if (Input::WentUp(Key::X)) {
        FiredUp();
    }
    if (Input::WentDown(Key::X)) {
        FiredDown();
    }
    // The key obeys the button: when UpdateReloadButton has hidden it, for a full clip, an empty
    // one or a block, C does nothing.
    if (Input::WentDown(Key::C) && _reloadButton->IsActive()) {
        ReloadPressed();
    }
    if (Input::WentDown(Key::F)) {
        Focused();
    }
    ReadZoomKeys();
    if (Input::WentDown(Key::Escape)) {
        Paused();
    }
}

/// The keys move the slider a step and stop at its ends, so that one press too many never loses the target. Without the
/// slider Z is the scope button, which goes round its levels.
void HUD::ReadZoomKeys() {
    if (Input::WentDown(Key::Z)) {
        if (App::UseZoomSlider()) {
            MoveZoomValue(ZoomKeyStep);
        } else {
            ToggledZoom();
        }
    }
    if (Input::WentDown(Key::A) && App::UseZoomSlider()) {
        MoveZoomValue(-ZoomKeyStep);
    }
}

void HUD::OnToggleZoom() {
    ToggledZoom();
    // Runs after the listeners, so the controls reflect whatever they changed.
    UpdateUI();
}

void HUD::OnRecalibrate() {
    Recalibrate();
    SetShowRecalibrate(false);
}

void HUD::OnReloadPressed() {
    if (_canReload) {
        // Hidden before the event goes out. If a listener changes the ammo at once, OnAmmoChanged
        // decides the button's state last, and this line does not undo it.
        _reloadButton->SetActive(false);
        ReloadPressed();
    }
}

void HUD::OnAimStart() {
    AimBegin(widgets::Pointer::Current().id);
}

void HUD::OnAimEnd() {
    AimEnd(widgets::Pointer::Current().id);
}

// Clamping here lets MoveZoomValue add blindly: from 0.9, a step of 0.25 gives 1.15, which is
// stored as 1. _lastZoom is left alone, so UpdateZoom can still tell that the value is new.
void HUD::ChangeZoomValue(float value) {
    _currentZoom = engine::Clamp01(value);
    ZoomSlider()->SetValue(_currentZoom);
}

void HUD::UpdateZoom() {
    _currentZoom = widgets::ProgressBar::Current()->Value();
    // _lastZoom advances only when someone listens, so a move made before the first listener is
    // announced by the next call after it subscribes. It is set before the event, so a listener
    // that leads back here with the same value raises nothing more.
    if (_currentZoom != _lastZoom && ZoomChanged.HasListeners()) {
        _lastZoom = _currentZoom;
        ZoomChanged();
    }
    UpdateUI();
}

// Sets three flags with a single refresh; the reload flag keeps its value.
void HUD::SetBlockInput(bool block) {
    _blockZoom = _blockShoot = _blockAim = block;
    UpdateUI();
    // The photo returns only if a picture was ever set, so unblocking does not bring up an empty
    // frame.
    if (_photo->Texture()) {
        _photoGroup->SetActive(!block);
    }
}

void HUD::SetFlag(bool& flag, bool value) {
    flag = value;
    UpdateUI();
}

// Tells whether the slider is switched on now, not what SetShowZoomButton last asked for. With
// zoom blocked, or without the slider, it is false even though _zoomEnabled is true.
bool HUD::ShowZoomButton() const {
    return ZoomSlider()->Owner().ActiveSelf();
}

const Ref<HUDClip>& HUD::AmmoClipLeft() const {
    return UseBigScreenUi() ? _ammoClipLeftBigScreen : _ammoClipLeft;
}

const Ref<widgets::Slider>& HUD::ZoomSlider() const {
    return UseBigScreenUi() ? _zoomSliderBigScreen : _zoomSlider;
}

const Ref<engine::SceneObject>& HUD::ShootTouchButton() const {
    return UseBigScreenUi() ? _shootTouchButtonBigScreen : _shootTouchButton;
}

void HUD::UpdateUI() {
    const bool touch = App::UseTouchControl();
    // Slider and scope button exclude each other: with zoom enabled and not blocked, UseZoomSlider
    // picks exactly one of them.
    ZoomSlider()->Owner().SetActive(_zoomEnabled && App::UseZoomSlider() && !_blockZoom);
    _zoomButton->SetActive(_zoomEnabled && !App::UseZoomSlider() && !_blockZoom);
    _touchControlsGroup->SetActive(touch);
    _shootButton->SetActive(!touch && !_blockShoot);
    ShootTouchButton()->SetActive(!_blockShoot);
    _touchAim->SetActive(!_blockAim);
    UpdateReloadButton();
    _ammoClip->Owner().SetActive(!touch && !_blockShoot);
    // Must come after the touch controls have been switched, because PlaceZoomSlider reads their
    // state to choose the height.
    if (ShowZoomButton()) {
        PlaceZoomSlider();
    }
}

void HUD::PlaceZoomSlider() const {
    const Ref<widgets::Widget> slider = ZoomSlider()->Get<widgets::Widget>();
    const float lift = UseBigScreenUi() ? BigScreenSliderLift : SliderLift;
    widgets::Anchor middle = slider->GetAnchor(widgets::Edge::CenterY).value_or(widgets::Anchor());
    // Just the relative part changes; the rest of the anchor is kept. With touch controls up, the
    // middle goes to 0.5 + 0.04 = 0.54, or to 0.83 on the big screen; without them it is 0.5.
    middle.relative = 0.5f + (_touchControlsGroup->ActiveSelf() ? lift : 0);
    slider->SetAnchor(widgets::Edge::CenterY, middle);
}

void HUD::UpdateReloadButton() const {
    const Ref<LevelController> level = LevelController::Instance();
    // With no player, 1 stands in for the ammo, so the test for an empty clip does not hide the
    // button.
    const int ammo = level && level->Player() ? level->Player()->CurrentAmmo() : 1;
    // For a clip of 5, the button shows at 3 and hides at 5 and at 0.
    _reloadButton->SetActive(ammo != FullClip() && ammo != 0 && !_blockReload);
}

void HUD::OnAmmoChanged(int ammo) {
    // Stays false until the first ammo change arrives, and OnReloadPressed ignores presses until
    // then.
    _canReload = ammo != FullClip();
    UpdateReloadButton();
}

}  // namespace quorrel::GameScreen
