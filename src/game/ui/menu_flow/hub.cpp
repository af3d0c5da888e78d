/*
 * Keeps the weapon window in step with the player's profile, the sales and the store. Listeners
 * are attached at creation, so events can arrive while the window is inactive; model changes are
 * then skipped, as enabling shows the selected weapon afresh. UpdateUI is the common path for
 * enabling, the return from a pause and deliveries, and it ends by showing any thanks due for a
 * gear upgrade. Those wait in a flag and a copy of the order until the window is active.
 */
#include "game/ui/menu_flow/hub.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/persistence/profile/profile.h"
#include "game/store/store.h"
#include "game/store/store_order.h"
#include "game/store/ui/buy_popups.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/arrived_upgrades.h"
#include "game/weapons/info/weapon_info.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

constexpr std::string_view UpgradesArrivedTitle = "UpgradesArrivedLabel";

}  // namespace

const engine::Registered<Hub> registered;

// Defined here, where StoreOrder is a complete type, as destroying a unique_ptr to it requires.
Hub::Hub() = default;
Hub::~Hub() = default;

void Hub::Describe(engine::Type<Hub>& type) {
    type.Base<Window>();
    type.Field("rifleView", &Hub::_rifleView).Required();
    type.Field("weaponInfo", &Hub::_weaponInfo).Required();
    type.Field("upgradesArrivedCurrentWeapon", &Hub::_upgradesArrivedCurrentWeapon).Required();
    type.Field("upgradesArrivedArsenal", &Hub::_upgradesArrivedArsenal).Required();
    type.Field("uiDistribute", &Hub::_uiDistribute).Required();
    type.Field("arsenalDiscount", &Hub::_arsenalDiscount).Required();
    type.Field("arsenalBlowout", &Hub::_arsenalBlowout).Required();
    type.Field("arsenalDiscountLabels", &Hub::_arsenalDiscountLabels);
    type.Field("discountText", &Hub::_discountText).Required();
    type.Field("btnGearStore", &Hub::_btnGearStore);
}

void Hub::OnCreate() {
    Window::OnCreate();
    App::User()->SelectedWeaponChanged.Add(this, [this](WeaponData*, WeaponData*) { OnWeaponChanged(); });
    App::User()->Inventory().ItemUpgradeChanged.Add(
        this, [this](const ItemData& item, const std::string&, int, int) { OnItemUpgradeChanged(item); });
    App::Store()->OrderUpdated.Add(this, &Hub::OnOrderUpdated);
}

void Hub::OnEnable() {
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    _rifleView->ShowWeapon(weapon);
    _rifleView->ResetView();
    _uiDistribute->RepositionNow();
    if (WeaponStore* model = _rifleView->StoreWeapon()) {
        model->ResetParts();
    }
    _weaponInfo->SetSelectedWeapon(weapon);
    _weaponInfo->SetSelectedUpgradePartName("");
    _weaponInfo->SetShowMissionRecommended(false);
    _weaponInfo->SetShowMaxUpgrades(false);
    UpdateUI();
}

void Hub::OnPause(bool paused) {
    if (!paused) {
        UpdateUI();
    }
}

void Hub::OnWeaponChanged() {
    if (Owner().IsActive()) {
        _rifleView->ShowWeapon(App::User()->SelectedWeapon());
    }
}

void Hub::OnItemUpgradeChanged(const ItemData& item) {
    // Compared by address: upgrades of other weapons leave the model on view alone.
    if (&item == App::User()->SelectedWeapon()) {
        OnWeaponChanged();
    }
}

void Hub::OnOrderUpdated(StoreOrder& order, bool delivered) {
    if (!delivered) {
        return;
    }
    if (dynamic_cast<const GearUpgrade*>(order.Item().Pointer()) != nullptr) {
        // Copied because the thanks may be shown well after this call has returned. A further gear
        // upgrade delivered before then replaces it, so only the latest is thanked for.
        _lastOrder = std::make_unique<StoreOrder>(*order.Item(), order.BoughtTime(), order.Quantity());
        _shouldShowThanks = true;
    }
    UpdateUI();
}

void Hub::UpdateUI() {
    const auto isEquipped = [](const WeaponData& weapon) { return &weapon == App::User()->SelectedWeapon(); };
    _upgradesArrivedCurrentWeapon->SetActive(HasArrivedUpgrade(isEquipped));
    // The same test turned round: an arrived upgrade for the equipped weapon lights the mark
    // above, one for another weapon lights this one, and both can show at once.
    _upgradesArrivedArsenal->SetActive(HasArrivedUpgrade(std::not_fn(isEquipped)));

    const WeaponSale& sale = App::Offers()->WeaponSale();
    const float discount = sale.GetBestDiscount();
    // A blowout takes precedence, so the two marks never show together; with neither a discount
    // nor a blowout both are hidden.
    _arsenalDiscount->SetActive(discount > 0 && !sale.IsOnBlowout());
    _arsenalBlowout->SetActive(sale.IsOnBlowout());
    for (const engine::Ref<widgets::Label>& label : _arsenalDiscountLabels) {
        label->SetText(widgets::Localization::Format(_discountText, discount));
    }
    if (_btnGearStore) {
        _btnGearStore->SetActive(Player::Gear::GearManager::ShouldShow());
        _uiDistribute->RepositionNow();
    }
    ShowGearUpgradeThanks();
}

void Hub::ShowGearUpgradeThanks() {
    if (!_shouldShowThanks || !Owner().IsActive()) {
        // The flag stays set here, so the thanks wait for the next UpdateUI that finds the window
        // active.
        return;
    }
    // Cleared before the popup is looked up, so the thanks are tried once: without a popup or an
    // upgrade the order is dropped and nothing shows.
    _shouldShowThanks = false;
    const Control* control = Control::Find().Pointer();
    const engine::Ref<BuyThanks> thanks = control ? control->Popups()->GetPopup<BuyThanks>() : nullptr;
    const auto* upgrade = _lastOrder ? dynamic_cast<const GearUpgrade*>(_lastOrder->Item().Pointer()) : nullptr;
    if (thanks && upgrade) {
        thanks->Show(upgrade->Title(), "", {}, std::string(UpgradesArrivedTitle));
    }
    _lastOrder.reset();
}

}  // namespace quorrel::Menu
