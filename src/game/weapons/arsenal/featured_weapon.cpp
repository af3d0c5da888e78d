/*
 * Advertises the weapon with the best discount on a card, and shows it in the rifle view through
 * the card's own camera. Enabling the card, or a change of the A/B tests while it is active, runs
 * UpdateUI, which asks the sale for a weapon and hands the result to Feature. Disabling the card
 * returns the view to its main camera, so nothing should switch the camera while the card is off.
 */
#include "game/weapons/arsenal/featured_weapon.h"

#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {

const engine::Registered<FeaturedWeapon> registered;

void FeaturedWeapon::Describe(engine::Type<FeaturedWeapon>& type) {
    type.Field("weaponTitle", &FeaturedWeapon::_weaponTitle).Required();
    type.Field("featuredGroup", &FeaturedWeapon::_featuredGroup).Required();
    type.Field("rifleView", &FeaturedWeapon::_rifleView).Required();
    type.Field("buyPanel", &FeaturedWeapon::_buyPanel).Required();
    type.Field("fade", &FeaturedWeapon::_fade).Required();
    type.Field("bg", &FeaturedWeapon::_bg).Required();
    type.Field("control", &FeaturedWeapon::_control).Required();
    type.Field("arsenal", &FeaturedWeapon::_arsenal).Required();
    type.Field("arsenalScreen", &FeaturedWeapon::_arsenalScreen).Required();
    type.Field("featuredWeaponCamera", &FeaturedWeapon::_featuredWeaponCamera);
    type.Field("weaponAngle", &FeaturedWeapon::_weaponAngle);
    type.Field("weaponFromAngle", &FeaturedWeapon::_weaponFromAngle);
    type.Method("OnSelectWeapon", &FeaturedWeapon::OnSelectWeapon);
}

void FeaturedWeapon::OnStart() {
    App::OnABTestsChanged.Add(this, [this] {
        // Without this test a disabled card would take over the rifle view's camera. Nothing is
        // lost by skipping, since OnEnable runs UpdateUI anyway.
        if (IsActiveAndEnabled()) {
            UpdateUI();
        }
    });
}

void FeaturedWeapon::OnDisable() {
    if (_rifleView) {
        _rifleView->SwitchToMainCamera();
    }
}

void FeaturedWeapon::UpdateUI() {
    Feature(App::Offers()->WeaponSale().GetBestDiscountWeapon());
}

void FeaturedWeapon::Feature(WeaponData* weapon) {
    _featuredWeapon = weapon;
    // The group and the fade go with a weapon and the background goes without one, so the card
    // shows one look or the other, never a mix.
    _featuredGroup->SetActive(weapon != nullptr);
    _fade->SetActive(weapon != nullptr);
    _bg->SetActive(weapon == nullptr);
    if (weapon) {
        _weaponTitle->SetText(weapon->Title() + " " + weapon->WeaponCategoryText());
        _buyPanel->SetItem(weapon);
        _rifleView->ShowWeapon(weapon);
        _rifleView->SwitchToCamera(_featuredWeaponCamera, _weaponAngle, _weaponFromAngle);
    }
}

void FeaturedWeapon::OnSelectWeapon() {
    // The weapon is chosen before the screen is shown, so that the arsenal has its selection by
    // the time it opens.
    _arsenal->Preselect(*_featuredWeapon);
    _control->ShowScreen(_arsenalScreen);
}

}  // namespace quorrel::Menu
