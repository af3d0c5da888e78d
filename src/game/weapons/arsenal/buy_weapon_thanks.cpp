#include "game/weapons/arsenal/buy_weapon_thanks.h"

#include "engine/animation/animation.h"
#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/view/weapon_download_status.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {
namespace {

constexpr std::string_view EntranceClip = "OneTimeOfferAnim";

const engine::Registered<BuyWeaponThanks> registered;

}  // namespace

void BuyWeaponThanks::ViewConfig::Describe(engine::Type<ViewConfig>& type) {
    type.Field("cameraFov", &ViewConfig::cameraFov);
    type.Field("lookOffset", &ViewConfig::lookOffset);
}

void BuyWeaponThanks::Describe(engine::Type<BuyWeaponThanks>& type) {
    type.Base<BuyThanks>();
    type.Field("weaponDownloadStatus", &BuyWeaponThanks::_weaponDownloadStatus).Required();
    type.Field("equipButton", &BuyWeaponThanks::_equipButton).Required();
    type.Field("equipButtonDelay", &BuyWeaponThanks::_equipButtonDelay);
    type.Field("control", &BuyWeaponThanks::_control);
    type.Field("hub", &BuyWeaponThanks::_hub);
    type.Field("rifleView", &BuyWeaponThanks::_rifleView);
    type.Field("openSound", &BuyWeaponThanks::_openSound);
    type.Field("weaponSlot", &BuyWeaponThanks::_weaponSlot).Required();
    type.Field("camera", &BuyWeaponThanks::_camera).Required();
    type.Field("viewConfigs", &BuyWeaponThanks::_viewConfigs);
    type.Field("animationSpeed", &BuyWeaponThanks::_animationSpeed);
    type.Method("ShowWeapon", &BuyWeaponThanks::ShowWeapon);
    type.Method("Equip", &BuyWeaponThanks::Equip);
}

void BuyWeaponThanks::Show(WeaponData& weapon, const std::string& title, const std::string& note, bool goToHub,
                           std::function<void()> dismissed, const std::optional<std::string>& titleKey) {
    _weapon = &weapon;
    _goToHub = goToHub;
    BuyThanks::Show(title, note, std::move(dismissed), titleKey);
    ShowWeapon();
}

void BuyWeaponThanks::OnEnable() {
    if (_rifleView) {
        _rifleView->Owner().SetActive(false);
    }
    _openSound.Play();
    Start(ShowEquipButton());
}

void BuyWeaponThanks::OnUpdate() {
    BuyThanks::OnUpdate();
    // The clip runs on game time; this makes up the difference.
    if (engine::Animation& animation = *_weaponSlot->Get<engine::Animation>(); animation.IsPlaying()) {
        animation.State(EntranceClip)->time += (engine::Time::RealDelta() - engine::Time::Delta()) * _animationSpeed;
    }
}

void BuyWeaponThanks::OnDisable() {
    BuyThanks::OnDisable();
    if (App::Quitting()) {
        return;
    }
    if (_rifleView) {
        _rifleView->Owner().SetActive(true);
    }
    if (_goToHub && _control) {
        _control->ShowScreen(_hub);
    }
}

void BuyWeaponThanks::ShowWeapon() {
    _presenting.Stop();
    if (_weaponStoreInstance) {
        engine::DestroyImmediate(&_weaponStoreInstance->Owner());
    }
    if (_weapon) {
        _presenting = Start(PresentWeapon());
    }
}

engine::Routine BuyWeaponThanks::PresentWeapon() {
    _weaponDownloadStatus->SetSelectedWeapon(_weapon);
    co_await engine::Until([this] { return _weapon->Request(); });
    _weaponStoreInstance = WeaponStore::Place(*_weapon, *_weaponSlot, false);

    engine::Animation& animation = *_weaponSlot->Get<engine::Animation>();
    engine::AnimationState& entrance = *animation.State(EntranceClip);
    animation.Play(EntranceClip);
    // The camera looks at where the model will come to rest.
    entrance.time = entrance.Length();
    animation.Sample();
    const ViewConfig& view = _viewConfigs.at(static_cast<size_t>(_weapon->WeaponCategory()) - 1);
    _camera->Owner().LookAt(_weaponStoreInstance->Owner().Position() + engine::Vector3(view.lookOffset, 0));
    _camera->SetFieldOfView(view.cameraFov);

    entrance.time = 0;
    entrance.speed = _animationSpeed;
    animation.Sample();
}

engine::Routine BuyWeaponThanks::ShowEquipButton() {
    _equipButton->SetActive(false);
    co_await engine::RealSeconds(_equipButtonDelay);
    _equipButton->SetActive(true);
    for (widgets::Tweener* tweener : _equipButton->GetAll<widgets::Tweener>()) {
        tweener->Restart();
    }
}

void BuyWeaponThanks::Equip() {
    if (App::User()->CanSelectWeapon(_weapon)) {
        App::User()->SetSelectedWeapon(_weapon);
    }
    Dismiss(false);
}

}  // namespace quorrel::Menu
