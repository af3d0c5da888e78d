/*
 * Announces a discounted weapon in the menus, with its model, a running countdown and the
 * discount. Enabling fills the labels and hands the weapon to the view, each update refreshes the
 * countdown and the camera, and disabling takes the weapon away again. Accepting passes the weapon
 * to the arsenal before its screen is shown.
 */
#include "game/offers/ui/world_ops_korea_offer.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/world_ops_thompson_offer.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/view/weapon_presenter.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<WorldOpsKoreaOffer> registered;

}  // namespace

void WorldOpsKoreaOffer::Describe(engine::Type<WorldOpsKoreaOffer>& type) {
    type.Base<MenuOneTimeOffer>();
    type.Field("weaponView", &WorldOpsKoreaOffer::_weaponView).Required();
    type.Field("popupsManager", &WorldOpsKoreaOffer::_popupsManager).Required();
    type.Field("discountLabel", &WorldOpsKoreaOffer::_discountLabel).Required();
    type.Field("weaponTitle", &WorldOpsKoreaOffer::_weaponTitle).Required();
    type.Field("control", &WorldOpsKoreaOffer::_control).Required();
    type.Field("arsenalScreen", &WorldOpsKoreaOffer::_arsenalScreen).Required();
    type.Field("arsenal", &WorldOpsKoreaOffer::_arsenal).Required();
    // The one field not marked as required, hence the null tests in `ShowTimeLeft` and `OnAccept`.
    type.Field("weapon", &WorldOpsKoreaOffer::_weapon);
}

void WorldOpsKoreaOffer::ShowTimeLeft() const {
    const engine::TimeSpan left =
        _weapon ? _weapon->DiscountExpireDate() - App::DateTime().UtcNow() : engine::TimeSpan();
    // An expired offer reads as zero, not as a negative time: five minutes past the expiry the
    // difference is -5 minutes and the maximum gives 0.
    _weaponTitle->SetText(widgets::Localization::Format(
        "KoreaThomsonOfferTimeFormat", VantorUtils::FormatTimeSpan(std::max(left, engine::TimeSpan()))));
}

void WorldOpsKoreaOffer::OnLateEnable() {
    MenuOneTimeOffer::OnLateEnable();
    ShowTimeLeft();
    // The discount is taken from the offer, while the time left comes from the weapon's own expiry
    // date.
    _discountLabel->SetText(widgets::Localization::Format("KoreaThomsonOfferContent",
                                                          App::Offers()->WorldOpsThomsonOffer().ShownDiscount()));
    _weaponView->Present(_weapon.Pointer());
}

void WorldOpsKoreaOffer::OnUpdate() {
    // Until the view has its model, the countdown stays at what `OnLateEnable` wrote.
    if (_weaponView->Instance()) {
        // Another popup above this one covers the model.
        _weaponView->SetCameraOn(_popupsManager->ActivePopupCount() < 2 && Owner().IsActive());
        ShowTimeLeft();
    }
    MenuOneTimeOffer::OnUpdate();
}

void WorldOpsKoreaOffer::OnDisable() {
    // Counterpart of the call in `OnLateEnable`, which presents the weapon anew at each opening.
    _weaponView->Present(nullptr);
    MenuOneTimeOffer::OnDisable();
}

void WorldOpsKoreaOffer::OnAccept() {
    if (_weapon) {
        // The arsenal opens on it, among the assault rifles.
        _arsenal->SetOffer(*_weapon);
    }
    // Shown even without a weapon; the arsenal then just gets no offer from here.
    _control->ShowScreen(_arsenalScreen);
    MenuOneTimeOffer::OnAccept();
}

}  // namespace quorrel::Menu
