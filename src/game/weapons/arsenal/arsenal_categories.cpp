/*
 * Runs the screen on which a weapon category is chosen and passes the choice to the arsenal. On
 * opening, it clears the arsenal's category, shows the special entry if there is something in it,
 * and sets the sale and upgrade badges. The upgrade badges also follow the store's orders while
 * the window exists. A press travels from the button through its Clicked event to
 * OnCategoryClicked, which sets up the arsenal and then shows its screen.
 */
#include "game/weapons/arsenal/arsenal_categories.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/audio/menu_music.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/persistence/profile/profile.h"
#include "game/store/store.h"
#include "game/ui/widgets/containers.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arrived_upgrades.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/info/weapon_info.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<ArsenalCategoryButton, ArsenalCategories> registered;

// Index 0 gives the category of value 1, and index 3 that of value 4. The arrays filled in the
// scene have to follow this order.
WeaponCategory CategoryAt(size_t index) {
    return static_cast<WeaponCategory>(index + 1);
}

}  // namespace

void ArsenalCategoryButton::Describe(engine::Type<ArsenalCategoryButton>& type) {
    type.Field("category", &ArsenalCategoryButton::_category);
    type.Field("isSpecial", &ArsenalCategoryButton::_isSpecial);
}

void ArsenalCategoryButton::OnCreate() {
    Get<widgets::Button>()->Clicked.Add(this, [this] {
        App::MenuMusic()->PlayPressArsenalClip();
        Clicked(*this);
    });
}

void ArsenalCategories::Describe(engine::Type<ArsenalCategories>& type) {
    type.Base<Window>();
    type.Field("arsenal", &ArsenalCategories::_arsenal).Required();
    type.Field("control", &ArsenalCategories::_control).Required();
    type.Field("arsenalScreen", &ArsenalCategories::_arsenalScreen).Required();
    type.Field("categoryDiscounts", &ArsenalCategories::_categoryDiscounts).Required();
    type.Field("categoryDiscountLabels", &ArsenalCategories::_categoryDiscountLabels).Required();
    type.Field("upgradesArrived", &ArsenalCategories::_upgradesArrived).Required();
    type.Field("discountText", &ArsenalCategories::_discountText).Required();
    type.Field("specialCategory", &ArsenalCategories::_specialCategory).Required();
    type.Field("upgradesArrivedSpecial", &ArsenalCategories::_upgradesArrivedSpecial).Required();
}

void ArsenalCategories::OnCreate() {
    Window::OnCreate();
    App::Store()->OrderUpdated.Add(this, [this](const auto&, bool) { UpdateUpgradesArrived(); });
    // Buttons that are hidden at this moment are included, so that they respond once they are
    // shown.
    for (ArsenalCategoryButton* button : Owner().GetAllInChildren<ArsenalCategoryButton>(engine::Inactive::Include)) {
        button->Clicked.Add(this, &ArsenalCategories::OnCategoryClicked);
    }
}

void ArsenalCategories::OnEnable() {
    // Forgets the last choice, so that the arsenal does not keep an old category if it is opened
    // by another way.
    _arsenal->SetSelectedCategory(WeaponCategory::None);
    _specialCategory->SetActive(std::ranges::any_of(App::User()->AllWeapons(), [](const WeaponData* weapon) {
        return weapon->IsSpecial() && weapon->Available();
    }));
    // After the special entry has been shown or hidden, since that changes what there is to lay
    // out.
    Owner().GetInChildren<UIDistribute>()->Reposition();
    // Before UpdateUI, so that the badges are read after the sale has been told of the visit.
    App::Offers()->WeaponSale().ArsenalEntered();
    UpdateUI();
}

void ArsenalCategories::OnPause(bool paused) {
    // Orders may have become ready during the pause, so the badges are read again on the return.
    if (!paused) {
        UpdateUI();
    }
}

void ArsenalCategories::OnWillDismiss() {
    // The weapon info belongs to the arsenal and is shared with it; it is left showing the
    // equipped weapon.
    _arsenal->WeaponInfo()->SetSelectedWeapon(App::User()->SelectedWeapon());
    Window::OnWillDismiss();
}

void ArsenalCategories::UpdateUI() {
    const WeaponSale& sale = App::Offers()->WeaponSale();
    ShowSale(sale.GetBestSaleCategory(), sale.GetBestDiscount());
    UpdateUpgradesArrived();
}

void ArsenalCategories::ShowSale(WeaponCategory category, float discount) const {
    for (size_t i = 0; i < CategoryCount; ++i) {
        _categoryDiscounts[i]->SetActive(CategoryAt(i) == category);
        // Each label gets the text, though just the badge of the matching category is visible. For
        // the category at index 2, _categoryDiscounts[2] alone is switched on.
        _categoryDiscountLabels[i]->SetText(widgets::Localization::Format(_discountText, discount));
    }
}

void ArsenalCategories::UpdateUpgradesArrived() {
    for (size_t i = 0; i < CategoryCount; ++i) {
        // A special weapon counts for the special mark alone, even though it has a category too.
        _upgradesArrived[i]->SetActive(HasArrivedUpgrade(
            [i](const WeaponData& weapon) { return !weapon.IsSpecial() && weapon.WeaponCategory() == CategoryAt(i); }));
    }
    _upgradesArrivedSpecial->SetActive(HasArrivedUpgrade(&WeaponData::IsSpecial));
}

void ArsenalCategories::OnCategoryClicked(ArsenalCategoryButton& button) {
    // Both are set before the screen is shown, because the arsenal builds its list from them when
    // it is enabled. SetShowSpecial does not refresh by itself.
    _arsenal->SetSelectedCategory(button.WeaponCategory());
    _arsenal->SetShowSpecial(button.IsSpecial());
    _control->ShowScreen(_arsenalScreen);
}

}  // namespace quorrel::Menu
