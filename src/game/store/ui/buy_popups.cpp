/*
 * Runs the two popups around a purchase, the question before it and the thanks after it. Each
 * takes a callback in `Show`, keeps it while open and calls it from `OnDisable`, so the caller is
 * answered however the popup closes. The confirmation shows the item in a `BuyPanel` of its own,
 * bound to the one option being bought, and listens to the store so that it cancels itself once
 * that item has been bought or delivered.
 */
#include "game/store/ui/buy_popups.h"

#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/store/store.h"
#include "game/store/ui/buy_panel.h"
#include "game/store/ui/optional_widgets.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/widgets/containers.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Menu {

namespace Localization = widgets::Localization;
using engine::Ref;

const engine::Registered<BuyConfirmation, BuyThanks> registered;

void BuyConfirmation::Describe(engine::Type<BuyConfirmation>& type) {
    type.Base<PopupWindow>();
    type.Field("title", &BuyConfirmation::_title).Required();
    type.Field("purchaseTitleText", &BuyConfirmation::_purchaseTitleText).Required();
    type.Field("instantDeliveryTitleText", &BuyConfirmation::_instantDeliveryTitleText).Required();
    type.Field("dialogDeliveryTime", &BuyConfirmation::_dialogDeliveryTime).Required();
    type.Field("popupRoot", &BuyConfirmation::_popupRoot).Required();
    type.Method("ConfirmPurchase", &BuyConfirmation::ConfirmPurchase);
    type.Method("CancelPurchase", &BuyConfirmation::CancelPurchase);
}

void BuyConfirmation::Show(IBuyable& buyable, int quantity, BuyOptions option, std::function<void(bool)> result) {
    PopupWindow::Show();
    _title->SetKey((option == BuyOptions::Instant ? _instantDeliveryTitleText : _purchaseTitleText).key);
    _buyPanel->Set(&buyable, quantity, option);
    // Has to follow `Set`, because binding another item drops the override title that carries the
    // warning.
    WarnOfLockedWeapon(buyable);
    _result = std::move(result);
    // Closing without a decision therefore reports false.
    _confirmed = false;

    const Ref<DialogPopup> dialog = BuyPopups::DialogAbove(Owner());
    // Explains delivery times only to a player who has not yet bought an upgrade with one, and
    // only if this item takes time and has no order under way.
    if (dialog && buyable.DeliveryTime() != engine::TimeSpan::Zero() &&
        !App::Store()->GetPendingOrderForItem(&buyable) && !App::User()->HasBoughtAnyUpgradeWithDeliveryTime()) {
        Start(dialog->ShowInPlaceOf(_popupRoot, _dialogDeliveryTime.key));
    }
}

void BuyConfirmation::OnCreate() {
    PopupWindow::OnCreate();
    _buyPanel = Get<BuyPanel>();
    _buyPanel->Updated.Add(this, [this] {
        if (_buyPanel->AllowedOptions() == BuyOptions::None) {
            CancelPurchase();
        }
    });
    App::Store()->ItemBought.Add(this, [this](IBuyable& item, int, StoreCurrency) { CancelIfItemIs(item); });
    // Other changes to an order leave the question open; only its delivery makes the purchase
    // pointless.
    App::Store()->OrderUpdated.Add(this, [this](Store::Order& order, bool delivered) {
        if (delivered) {
            CancelIfItemIs(*order.Item());
        }
    });
}

void BuyConfirmation::OnDisable() {
    PopupWindow::OnDisable();
    // Unbound, it forgets a warning that the next purchase of the same item may not deserve.
    _buyPanel->Set(nullptr);
    // The callback is taken out before it is called, so it runs once and may open this popup again
    // without its new callback being lost. The panel is unbound before this for the same reason:
    // done afterwards, it would clear the newly shown item.
    if (const auto result = std::exchange(_result, nullptr)) {
        result(_confirmed);
    }
}

void BuyConfirmation::Decide(bool confirmed) {
    // Set before `Dismiss`, since closing leads to `OnDisable`, which reads it.
    _confirmed = confirmed;
    Dismiss(false);
}

void BuyConfirmation::CancelIfItemIs(const IBuyable& item) {
    // Compares identity, not content: only the very object on display counts. After `OnDisable`
    // has unbound the panel, later store events match nothing.
    if (&item == _buyPanel->Item()) {
        CancelPurchase();
    }
}

void BuyConfirmation::WarnOfLockedWeapon(const IBuyable& buyable) {
    const auto* weapon = dynamic_cast<const WeaponData*>(&buyable);
    if (!App::BlockUseWeaponTiers() || weapon == nullptr || weapon->IsTierUsable()) {
        return;
    }
    const RegionData& region = *App::User()->Regions().RegionForTier(weapon->MinTier());
    // The city is named only if the region found for the weapon's lowest tier is valid; otherwise
    // the wording without a city is used.
    _buyPanel->SetOverrideTitle(region.IsValid()
                                    ? Localization::Format("BuyingLockedWeaponWarning", weapon->Title(), region.Title())
                                    : Localization::Format("BuyingLockedWeaponWarningWithoutCity", weapon->Title()));
}

// No field is required: `Show` checks the title label itself and leaves the others to the
// `OptionalWidgets` helpers.
void BuyThanks::Describe(engine::Type<BuyThanks>& type) {
    type.Base<PopupWindow>();
    type.Field("popupTitleLabel", &BuyThanks::_popupTitleLabel);
    type.Field("itemTitleLabel", &BuyThanks::_itemTitleLabel);
    type.Field("itemNoteLabel", &BuyThanks::_itemNoteLabel);
    type.Field("receivedLabel", &BuyThanks::_receivedLabel);
    type.Field("defaultTitleKey", &BuyThanks::_defaultTitleKey);
}

void BuyThanks::Show(const std::string& content, const std::string& note, std::function<void()> dismissed,
                     const std::optional<std::string>& titleKey, const std::string& received) {
    PopupWindow::Show();
    // No `titleKey` means the default title, but an empty one is not replaced by the default: the
    // label then keeps the title it already has.
    if (const std::string key = titleKey.value_or(_defaultTitleKey.key); _popupTitleLabel && !key.empty()) {
        _popupTitleLabel->SetKey(key);
    }
    OptionalWidgets::SetText(_itemTitleLabel, content);
    OptionalWidgets::SetText(_itemNoteLabel, note);
    OptionalWidgets::SetShown(_itemNoteLabel, !note.empty());
    OptionalWidgets::SetText(_receivedLabel, received);
    OptionalWidgets::SetShown(_receivedLabel, !received.empty());
    // Comes after the note and received labels are shown or hidden, so that no gap is left for an
    // empty one.
    if (const Ref<UIDistribute> layout = Owner().GetInChildren<UIDistribute>()) {
        layout->Reposition();
    }
    _dismissed = std::move(dismissed);
}

void BuyThanks::OnDisable() {
    PopupWindow::OnDisable();
    // Emptied before the call, so that a callback which shows the thanks again keeps its new
    // `_dismissed`.
    if (const auto dismissed = std::exchange(_dismissed, nullptr)) {
        dismissed();
    }
}

}  // namespace quorrel::Menu
