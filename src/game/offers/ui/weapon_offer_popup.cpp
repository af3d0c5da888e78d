/*
 * Sells one discounted weapon in a popup over the level. `SetInfo` must come before the popup is
 * enabled, since `OnLateEnable` dismisses a popup without a weapon and otherwise fills the labels,
 * watches the inventory and presents the model. From then on it ends in one of two ways through
 * `Leave`: the inventory reports the weapon as owned, or the player declines in the dialog that
 * `ProcessClose` waits on. `_closing` holds that wait, and both `OnClose` and the camera logic in
 * `OnUpdate` check it.
 */
#include "game/offers/ui/weapon_offer_popup.h"

#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/offer_events.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/view/weapon_presenter.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<WeaponOfferPopup> registered;

/// Below this many active popups of its manager the model shows; the popup itself is one.
constexpr int CoveredPopupCount = 2;

}  // namespace

void WeaponOfferPopup::Describe(engine::Type<WeaponOfferPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("discount", &WeaponOfferPopup::_discount).Required();
    type.Field("content", &WeaponOfferPopup::_content).Required();
    type.Field("extraInfo", &WeaponOfferPopup::_extraInfo);
    type.Field("title", &WeaponOfferPopup::_title);
    type.Field("minViewTime", &WeaponOfferPopup::_minViewTime);
    type.Field("openSound", &WeaponOfferPopup::_openSound);
    type.Field("okSound", &WeaponOfferPopup::_okSound);
    type.Field("buyPanel", &WeaponOfferPopup::_buyPanel);
    type.Field("weaponView", &WeaponOfferPopup::_weaponView).Required();
    type.Field("screenManager", &WeaponOfferPopup::_screenManager);
    type.Field("windowManager", &WeaponOfferPopup::_windowManager);
    type.Method("OnClose", &WeaponOfferPopup::OnClose);
    type.Method("OnGoToArsenal", &WeaponOfferPopup::OnGoToArsenal);
}

void WeaponOfferPopup::SetInfo(WeaponData& weapon, float discountBefore) {
    _weapon = &weapon;
    _discountBefore = discountBefore;
}

void WeaponOfferPopup::OnCreate() {
    PopupWindow::OnCreate();
    // A manager that was set beforehand wins over the parent's. With neither, `OnUpdate` leaves
    // the model's camera alone.
    if (!_windowManager && Owner().Parent()) {
        _windowManager = Owner().Parent()->Get<WindowManager>();
    }
}

void WeaponOfferPopup::OnLateEnable() {
    PopupWindow::OnLateEnable();
    if (!_weapon) {
        Dismiss(true);
        return;
    }
    _openSound.Play();
    // With no minimum time the timer does not start and nothing here holds back the close.
    if (_minViewTime > 0) {
        Start(ViewTimer());
    }
    if (_buyPanel) {
        _buyPanel->SetItem(_weapon.Pointer());
    }
    _discount->SetText(widgets::Localization::Format("DiscountPercentFormat", _weapon->Discount()));
    _content->SetText(widgets::Localization::Format("WeaponTierShort", _weapon->Tier()) + " " + _weapon->Title() + " " +
                      _weapon->WeaponCategoryText());
    // Called only once a weapon is known, so overrides may use `Weapon()` without a null test.
    FillExtraInfo();
    // Removed before it is added, so that enabling the popup again does not leave two
    // subscriptions and report one purchase twice.
    App::User()->Inventory().ItemAmountChanged.Remove(this, &WeaponOfferPopup::OnItemAmountChanged);
    App::User()->Inventory().ItemAmountChanged.Add(this, &WeaponOfferPopup::OnItemAmountChanged);
    _weaponView->SetCameraOn(true);
    _weaponView->Present(_weapon.Pointer());
}

engine::Routine WeaponOfferPopup::ViewTimer() {
    SetCanDismiss(false);
    co_await engine::RealSeconds(_minViewTime);
    SetCanDismiss(true);
}

void WeaponOfferPopup::OnUpdate() {
    // In place of the popup's own back key, which would close it without asking.
    if (!_weaponView->IsPending() && !_closing.IsRunning() && _windowManager) {
        // The count includes this popup: at 1 the model shows, at 2 something lies above it and
        // the camera goes off. The test is skipped during `ProcessClose`, which switches the
        // camera itself.
        _weaponView->SetCameraOn(_windowManager->ActivePopupCount() < CoveredPopupCount);
    }
    if (engine::Input::WentUp(engine::Key::Escape)) {
        OnClose();
    }
}

void WeaponOfferPopup::OnDisable() {
    PopupWindow::OnDisable();
    // An answer to the quit dialog no longer matters once the popup is gone.
    _closing.Stop();
    // The app may already be gone when the scene is torn down.
    if (App::Instance()) {
        App::User()->Inventory().ItemAmountChanged.Remove(this, &WeaponOfferPopup::OnItemAmountChanged);
    }
}

void WeaponOfferPopup::OnItemAmountChanged(ItemData& /*item*/, int /*oldAmount*/, int /*newAmount*/) {
    // The changed item is not looked at: what counts is whether the offered weapon is owned by
    // now.
    if (!_weapon || _weapon->Amount() == 0) {
        return;
    }
    Leave();
    Analytics::AcceptOffer(false);
}

void WeaponOfferPopup::OnClose() {
    if (CanDismiss() && !_closing.IsRunning()) {
        _closing = Start(ProcessClose());
    }
}

engine::Routine WeaponOfferPopup::ProcessClose() {
    // A popup made from a downloaded template has no reference of its own to the level's screens.
    const engine::Ref<GameScreen::ScreenManager> screens =
        _screenManager ? _screenManager : engine::Scenes::Find<GameScreen::ScreenManager>();
    const engine::Ref<ButtonDialogPopup> dialog = screens ? screens->GetPopup<ButtonDialogPopup>() : nullptr;
    // Without a dialog to ask with, the popup stays open and the discount stays as it is.
    if (!dialog) {
        co_return;
    }
    dialog->SetInfo("DialogWeaponOfferQuit", true);
    screens->ShowPopup<ButtonDialogPopup>();
    Analytics::DeclineOfferAttempt();
    _weaponView->SetCameraOn(false);
    // Gives the dialog a frame to become active. Tested while still inactive, it would end the
    // wait at once and its result would be read before the player had answered.
    co_await engine::NextFrame();
    co_await engine::While([dialog] { return dialog->Owner().IsActive(); });
    // `Cancel` is the answer that turns the offer down; any other result keeps the popup open and
    // brings the model back.
    if (dialog->Result() == ButtonDialogPopup::ResultType::Cancel) {
        Analytics::DeclineOffer(false);
        // Declining ends this offer's discount alone: a sale that the weapon was on before goes on.
        _weapon->SetDiscount(_discountBefore);
        Leave();
    } else {
        _weaponView->SetCameraOn(true);
    }
}

void WeaponOfferPopup::Leave() {
    _okSound.Play();
    Dismiss(true);
}

void WeaponOfferPopup::OnGoToArsenal() {
    // Listeners hear of it before the menus are requested. The discount is not put back here,
    // unlike on declining.
    OnMoreInfoPressed();
    App::GotoMenus(MenusScreen::Arsenal);
}

}  // namespace quorrel::Menu
