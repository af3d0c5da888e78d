/*
 * Picks the weapon with the best sale discount, advertises it and leads to the arsenal. `Show`
 * stores the weapon that `Parameters` and `Present` read, so it has to run before they have
 * anything to tell.
 */
#include "game/offers/banners/weapon_banner.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<WeaponBanner> registered;

}  // namespace

void WeaponBanner::Describe(engine::Type<WeaponBanner>& type) {
    type.Base<WeaponStartupBanner>();
    type.Field("discountLabel", &WeaponBanner::_discountLabel).Required();
    type.Field("arsenalScreen", &WeaponBanner::_arsenalScreen).Required();
}

engine::Json WeaponBanner::Parameters() const {
    // Without a weapon both keys are still there, with an empty name and a discount of 0.
    return engine::Json::Object{{"weapon", _weapon ? _weapon->Name() : std::string()},
                                {"discount", _weapon ? _weapon->Discount() : 0.0f}};
}

void WeaponBanner::Show() {
    _weapon = App::Offers()->WeaponSale().GetBestDiscountWeapon();
    if (_weapon) {
        StartupBanner::Show();
    }
}

void WeaponBanner::Present() {
    // The weapon is used without a test, because `Show` goes on to the base class only when it has
    // found one.
    _weaponTitle->SetText(_weapon->Title() + " " + _weapon->WeaponCategoryText());
    _discountLabel->SetText(widgets::Localization::Format("DiscountPercentFormat", _weapon->Discount()));
}

void WeaponBanner::OnAccept() {
    StartupBanner::OnAccept();
    _control->ShowScreen(_arsenalScreen);
    CloseParent();
}

}  // namespace quorrel::Menu
