/*
 * Stages a weapon model in front of its own camera and keeps it turning. Enabling fills the
 * labels, hides the rifle view and calls ShowWeapon, which either places the model or leaves the
 * weapon in _pendingWeapon. OnUpdate polls that pending weapon and calls ShowWeapon again once its
 * content is ready. Without a _weapon OnEnable does nothing, so a derived class has to set it
 * before the banner is enabled.
 */
#include "game/liveops/banners/weapon_startup_banner.h"

#include "engine/animation/animation.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/view/weapon_download_status.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<WeaponStartupBanner> registered;

constexpr const char* TurnClip = "OneTimeOfferAnim";
// The stage draws nothing over a popup stacked on the banners popup.
constexpr int PopupsBelowStacked = 2;
// Degrees: a long gun fills the stage from end to end, and a pistol too.
constexpr float FieldOfView = 12.5f;
constexpr float PistolFieldOfView = 19;

}  // namespace

void WeaponStartupBanner::Describe(engine::Type<WeaponStartupBanner>& type) {
    type.Base<StartupBanner>();
    type.Field("weaponSlot", &WeaponStartupBanner::_weaponSlot).Required();
    type.Field("weaponCamera", &WeaponStartupBanner::_weaponCamera).Required();
    type.Field("weaponDownloadStatus", &WeaponStartupBanner::_weaponDownloadStatus).Required();
    type.Field("popupsManager", &WeaponStartupBanner::_popupsManager).Required();
    type.Field("weaponTitle", &WeaponStartupBanner::_weaponTitle).Required();
    // The only reference not marked Required, which is why its uses test it for null.
    type.Field("rifleView", &WeaponStartupBanner::_rifleView);
    type.Field("control", &WeaponStartupBanner::_control).Required();
}

void WeaponStartupBanner::OnEnable() {
    if (!_weapon) {
        return;
    }
    Present();
    if (_rifleView) {
        _rifleView->Owner().SetActive(false);
    }
    ShowWeapon();
}

void WeaponStartupBanner::OnDisable() {
    if (_rifleView && !App::Quitting()) {
        _rifleView->Owner().SetActive(true);
    }
}

void WeaponStartupBanner::ShowWeapon() {
    _weaponDownloadStatus->SetSelectedWeapon(_weapon);
    if (!_weapon->IsReady()) {
        _pendingWeapon = _weapon;
        _weapon->Request();
        return;
    }
    // Reached only with the content ready, so an earlier model stays in place until its
    // replacement can be built.
    if (_weaponStoreInstance) {
        engine::DestroyImmediate(&_weaponStoreInstance->Owner());
    }
    _weaponStoreInstance = WeaponStore::Place(*_weapon, *_weaponSlot, false);
    engine::Animation* animation = _weaponSlot->Get<engine::Animation>();
    engine::AnimationState* turn = animation ? animation->State(TurnClip) : nullptr;
    if (!turn) {
        return;
    }
    animation->Rewind();
    animation->Play(TurnClip);
    // The camera looks at where the model comes to rest, from as far as suits its kind.
    turn->time = turn->Length();
    // Sampling applies the pose at once, so the position read below is the one at the clip's end.
    animation->Sample();
    if (engine::Camera* camera = _weaponCamera->Get<engine::Camera>()) {
        camera->Owner().LookAt(_weaponStoreInstance->Owner().Position());
        camera->SetFieldOfView(_weapon->WeaponCategory() == WeaponCategory::Pistol ? PistolFieldOfView : FieldOfView);
    }
    // Rewinds to the first pose for the visible turn, while the camera stays aimed at the final
    // one.
    turn->time = 0;
    animation->Sample();
}

void WeaponStartupBanner::OnUpdate() {
    if (_pendingWeapon) {
        if (_pendingWeapon->IsReady()) {
            // Cleared before the call, because ShowWeapon sets it again if the weapon turns out
            // not to be ready.
            _pendingWeapon = nullptr;
            ShowWeapon();
        } else {
            _pendingWeapon->Request();
        }
        return;
    }
    // With the banners popup alone the count is 1 and the camera is on; a second popup makes it 2
    // and turns it off.
    _weaponCamera->SetActive(_popupsManager->ActivePopupCount() < PopupsBelowStacked);
    if (engine::Time::Scale() == 1.0f) {
        return;
    }
    // The clip runs on game time: while the game is slowed or paused, real time turns the rifle.
    const auto now = static_cast<float>(engine::Time::Real());
    // The first step by hand then adds 0 seconds instead of all the real time that has run so far.
    if (_lastTime == 0) {
        _lastTime = now;
    }
    engine::Animation* animation = _weaponSlot->Get<engine::Animation>();
    if (engine::AnimationState* turn = animation ? animation->State(TurnClip) : nullptr) {
        turn->time += now - _lastTime;
        animation->Sample();
    }
    _lastTime = now;
}

}  // namespace quorrel::Menu
