/*
 * Presents a gained weapon in a popup, brings in the equip button after a delay, and on closing
 * can lead the menus back to the hub. Show stores the weapon and the hub choice for later:
 * ShowWeapon and Equip read the first, OnDisable the second. Enabling the popup hides the rifle
 * view and disabling it brings the view back, so the two handlers have to stay a pair.
 */
#include "game/weapons/arsenal/buy_weapon_thanks.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/view/weapon_presenter.h"
#include "game/weapons/weapon_data.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<BuyWeaponThanks> registered;

}  // namespace

void BuyWeaponThanks::Describe(engine::Type<BuyWeaponThanks>& type) {
    type.Base<BuyThanks>();
    type.Field("equipButton", &BuyWeaponThanks::_equipButton).Required();
    type.Field("equipButtonDelay", &BuyWeaponThanks::_equipButtonDelay);
    type.Field("control", &BuyWeaponThanks::_control);
    type.Field("hub", &BuyWeaponThanks::_hub);
    type.Field("rifleView", &BuyWeaponThanks::_rifleView);
    type.Field("openSound", &BuyWeaponThanks::_openSound);
    type.Field("weaponView", &BuyWeaponThanks::_weaponView).Required();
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

void BuyWeaponThanks::OnDisable() {
    BuyThanks::OnDisable();
    // The base has cleaned up by now. What follows acts on other objects of the scene, which is
    // pointless while the app is closing.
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
    _weaponView->Present(_weapon.Pointer());
}

engine::Routine BuyWeaponThanks::ShowEquipButton() {
    // The button may still be active from an earlier opening, so each run hides it before waiting.
    _equipButton->SetActive(false);
    co_await engine::RealSeconds(_equipButtonDelay);
    _equipButton->SetActive(true);
    // Restarted only after the button is active again, so that its tweens play from their
    // beginning when it appears.
    for (widgets::Tweener* tweener : _equipButton->GetAll<widgets::Tweener>()) {
        tweener->Restart();
    }
}

void BuyWeaponThanks::Equip() {
    // If the profile refuses the weapon, the selection stays as it was and the popup closes all
    // the same.
    if (App::User()->CanSelectWeapon(_weapon)) {
        App::User()->SetSelectedWeapon(_weapon);
    }
    Dismiss(false);
}

}  // namespace quorrel::Menu
