// The field of view, and raising and lowering the scope.

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/core/utils/effects.h"
#include "game/core/utils/scene_objects.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/aiming/weapon_bob.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/sight/sight_control.h"
#include "game/weapons/weapon_data.h"
#include "widgets/picture.h"

namespace quorrel::Player {
namespace {

using engine::Ref;

/// Up to here the slider does not zoom.
constexpr float SliderDeadZone = 0.05f;
constexpr float LeastScopeZoom = 2;
/// The width of the picture through the scope, in screen heights.
constexpr float ScopeAspect = 1.2f;
constexpr std::string_view RecoilClip = "SightAnim";
constexpr float RecoilSpeed = 2;

// Null both outside a level and in a level without a weapon, so one test covers both.
Ref<WeaponData> LevelWeapon() {
    const Ref<LevelController> level = LevelController::Instance();
    return level ? level->PlayerWeapon() : nullptr;
}

}  // namespace

float CameraMovement::CurrentZoom() const {
    // GetZoom uses the level, its weapon and its HUD unchecked, and relies on this test.
    return LevelWeapon() && LevelController::Instance()->HUD() ? GetZoom() : 1;
}

float CameraMovement::GetZoom() const {
    const Ref<LevelController> level = LevelController::Instance();
    // Comes ahead of the override, so that a reload lowers the scope whatever else is asked. The
    // controls keep their values, and the zoom returns after it.
    if (level->Player()->IsReloading()) {
        return 1;
    }
    if (_overrideZoom) {
        return *_overrideZoom;
    }
    if (!App::UseZoomSlider()) {
        return LevelWeapon()->UpgradedParams().GetZoom(_currentZoomLevel);
    }
    const float slider = level->HUD()->CurrentZoom();
    if (slider <= SliderDeadZone) {
        return 1;
    }
    // Equal slider steps multiply the zoom equally. With a maximum of 8, half way gives 2 * 4^0.5
    // = 4 and the end gives 8.
    return LeastScopeZoom * std::pow(LevelWeapon()->UpgradedParamsMods().MaxZoom() / LeastScopeZoom, slider);
}

void CameraMovement::IncreaseZoomLevel() {
    if (const Ref<WeaponData> weapon = LevelWeapon()) {
        // The extra step is level 0, which is not zoomed: with two zoom levels the cycle is 0, 1,
        // 2, 0.
        _currentZoomLevel = (_currentZoomLevel + 1) % (weapon->UpgradedParams().ZoomLevels() + 1);
        UpdateZoom();
    }
}

void CameraMovement::ResetZoom() {
    _currentZoomLevel = 0;
    ChangeZoomValue(0);
    // Applies 1 directly instead of asking CurrentZoom, which could still answer with an override.
    // The next UpdateZoom reads the controls again.
    ApplyZoom(1);
}

void CameraMovement::UpdateZoom() {
    ApplyZoom(CurrentZoom());
}

void CameraMovement::ApplyZoom(float zoom) {
    if (!LevelWeapon()) {
        return;
    }
    // IsAiming is derived from _currentZoom, so the old answer must be kept before the assignment.
    // RetryEasing also asks it, and so must come after.
    const bool wasAiming = IsAiming();
    _currentZoom = zoom;
    // Zoom divides the tangent and not the angle, so that things grow by that factor on screen.
    // From 60 degrees, zoom 4 gives 0.577 / 4 = 0.144, or about 16.4 degrees, with the other
    // factors at 1.
    const float tangent = _startingZoom / (zoom * LevelController::Instance()->ZoomMultiplier());
    _targetFOV = RetryEasing() * 2 * std::atan(tangent) * engine::RadToDeg;
    OnZoomToggle(engine::ToInt(zoom));
    // Going from 2 to 4 keeps the scope up and starts nothing; crossing to or from 1 starts the
    // switch.
    if (IsAiming() != wasAiming) {
        ToggleAim();
    }
    _crossHair->Get<SightControl>()->SetZoomFactor(zoom);
}

/// A player whose weapon is good enough, and who keeps failing, is brought a little closer each time.
float CameraMovement::RetryEasing() const {
    if (!App::DynamicDifficultyEnabled() || !IsAiming()) {
        return 1;
    }
    const Ref<WeaponData> selected = App::User()->SelectedWeapon();
    const Ref<LevelData> level = LevelController::Instance()->Level();
    if (!selected || !level || level->HasRecommendedWeaponParams(selected->UpgradedParams())) {
        return 1;
    }
    const int fails = std::min(level->NumberOfRecentFails(), _maxRetryAdjustment);
    // At a factor of 0.95, three fails narrow the view to about 0.857 of its angle, and five or
    // more, with a cap of 5, to about 0.774.
    return std::pow(_zoomFOVRetryAdjustmentFactor, static_cast<float>(fails));
}

float CameraMovement::FovChangeSpeed() const {
    // UpdateMovement uses the inverse as smoothing time: a speed of 2 means 0.5 s, and 15 about
    // 0.07 s, which keeps up with a moving slider.
    return App::UseZoomSlider() ? _fovChangeSpeedSlider : _fovChangeSpeed;
}

engine::Routine CameraMovement::SwitchAiming() {
    // Holds back ShootAnimation until the switch is complete.
    _zooming = true;
    _weaponBob->SetAiming(IsAiming());
    if (IsAiming()) {
        // The sight's pictures, its mask above all, decode while the rifle comes up, not in the frame that shows them.
        for (const Ref<widgets::Picture>& picture :
             _crossHair->GetAllInChildren<widgets::Picture>(engine::Inactive::Include)) {
            if (picture->Texture()) {
                picture->Texture()->DecodeAhead();
            }
        }
        // The zoom may change during this wait, so the steps below ask IsAiming again and show the
        // state as it is by then. Lowering the scope does not wait.
        co_await engine::Seconds(_aimDelay);
    }
    VantorUtils::ResetLocal(*_crossHair);
    if (_weaponBob->Weapon()) {
        SetEnableWeaponCamera(!IsAiming());
        // A reload lowers the scope too, and its animation has begun by now.
        if (!IsAiming() && !LevelController::Instance()->Player()->IsReloading()) {
            ExtensionMethods::Play(_weaponBob->Owner().GetAllInChildren<engine::Animator>(), "WeaponIdle");
        }
    }
    _crossHair->SetActive(IsAiming());
    _crossHairView->SetActive(!IsAiming());
    SquerizeViewport(Camera(), !IsAiming());
    Framework::AudioSourceExtensions::PlayOneShot(*Get<engine::AudioSource>(), _zoomSwitchSound);
    // Raised after the views have been swapped, so listeners find the new picture in place.
    OnSwitchAiming();
    _zooming = false;
}

void CameraMovement::ShootAnimation() {
    if (_zooming || !IsAiming()) {
        return;
    }
    const Ref<engine::Animation> animation = _crossHair->Get<engine::Animation>();
    if (engine::AnimationState* recoil = animation->State(RecoilClip)) {
        // Rewound so that a shot during the last recoil starts it afresh.
        recoil->time = 0;
        recoil->speed = RecoilSpeed;
    }
    animation->Play(RecoilClip);
}

void CameraMovement::SquerizeViewport(engine::Camera& camera, bool reset) {
    const engine::Vector2 screen = engine::Screen::Size();
    // On a 1920 by 1080 screen the width is 1.2 * 1080 / 1920 = 0.675 of the screen, and the
    // picture is centred by starting at 0.1625.
    const float width = reset ? 1 : ScopeAspect * screen.y / screen.x;
    camera.SetViewport({(1 - width) / 2, 0, width, 1});
}

bool CameraMovement::EnableWeaponCamera() const {
    return _weaponCamera->Owner().ActiveSelf();
}

void CameraMovement::SetEnableWeaponCamera(bool enable) {
    _weaponCamera->Owner().SetActive(enable);
}

}  // namespace quorrel::Player
