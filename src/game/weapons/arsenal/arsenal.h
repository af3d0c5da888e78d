#pragma once

#include <optional>
#include <vector>

#include "game/offers/sales/weapon_sale.h"
#include "game/ui/windows/window.h"
#include "game/weapons/weapon_params.h"
#include "widgets/localization.h"

namespace widgets {
class Label;
class Widget;
}  // namespace widgets

namespace quorrel {
class HCWeaponAttributeDisplay;
class LevelData;
class RifleView;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Menu {

class ArsenalWeaponToggle;
class ButtonDialogPopup;
class BuyPanel;
class Control;
class WeaponInfo;

/// The window in which weapons are browsed, bought and equipped. It lists a show list if it has been given one, else
/// the weapon on offer, else the special weapons or those of one category. It keeps its selection for as long as its
/// screen is on the menus' stack. What it shows of the selected weapon is in "arsenal_details.cpp".
class Arsenal : public Window {
public:
    using Weapons = std::vector<engine::Ref<WeaponData>>;

    static void Describe(engine::Type<Arsenal>& type);

    const engine::Ref<Menu::WeaponInfo>& WeaponInfo() const { return _weaponInfo; }
    const engine::Ref<quorrel::RifleView>& RifleView() const { return _rifleView; }
    std::vector<engine::Ref<ArsenalWeaponToggle>> WeaponToggles() const;

    const engine::Ref<WeaponData>& SelectedWeapon() const { return _selectedWeapon; }
    void SetSelectedWeapon(WeaponData* weapon);
    /// `None` until one is chosen.
    WeaponCategory SelectedCategory() const { return _selectedCategory; }
    void SetSelectedCategory(WeaponCategory category);
    /// Selects a weapon along with the list that holds it.
    void Preselect(WeaponData& weapon);
    /// These two show at the next refresh. An empty list is none.
    bool ShowSpecial() const { return _showSpecial; }
    void SetShowSpecial(bool show) { _showSpecial = show; }
    const Weapons& WeaponShowList() const { return _weaponShowList; }
    void SetWeaponShowList(Weapons weapons) { _weaponShowList = std::move(weapons); }
    /// Shows the weapons of a sale's promotion, in its order, or none; the purchases made meanwhile are reported under
    /// its id. Nothing is refreshed.
    void SetPromotion(const WeaponSale::Promotion* promotion);

    /// A discounted weapon to show alone. Leaving then asks first, and takes the discount away.
    const engine::Ref<WeaponData>& Offer() const { return _offer; }
    void SetOffer(WeaponData& weapon);
    /// A line of another feature's, until the window leaves the stack.
    void SetAddicionalInfo(const std::string& text) const;
    engine::Ref<LevelData> LastUsableSpecOps() const;

    /// Does nothing for a weapon that the player cannot equip.
    void Equip();
    void PressedSubscribe();
    void OnWeaponCenter(engine::SceneObject& entry);
    void UpdateUI();

private:
    /// What the entries were built for.
    struct Listing {
        WeaponCategory category;
        bool special;
        Weapons showList;

        bool operator==(const Listing&) const = default;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SelectAtOpening();
    /// Of the inventory, in its order.
    Weapons AvailableOfCategory() const;
    /// With the subscription's prize in front of the rifles.
    Weapons WeaponsOfCategory() const;
    /// The prize of the subscription, where it is sold; it stays selected whatever the list.
    static bool IsSubscriptionPrize(const WeaponData& weapon);
    /// Listed and offered as the subscription's.
    static bool IsSubscriptionWeapon(const WeaponData& weapon);
    Weapons BuildWeaponList();
    void RebuildEntries();
    void CorrectSelection();
    void OnToggleChanged(ArsenalWeaponToggle& entry);
    engine::Routine CenterOn(engine::Ref<WeaponData> weapon);

    void GuardBack();
    engine::Routine ConfirmBack();
    void ClearOffer();

    void ShowDetails();
    void ShowActions(WeaponData* weapon) const;
    void ShowAttributes(const WeaponData& weapon) const;
    std::string AdditionalLine(const WeaponData& weapon) const;
    void ShowUsability(const WeaponData& weapon) const;

    engine::Ref<Menu::WeaponInfo> _weaponInfo;
    engine::Ref<quorrel::RifleView> _rifleView;
    engine::Ref<widgets::Widget> _weaponsParent;
    engine::Ref<engine::SceneObject> _buyAreasParent;
    engine::Ref<BuyPanel> _buyPanel;
    engine::Ref<engine::SceneObject> _equipButton;
    engine::Ref<engine::SceneObject> _equippedPanel;
    engine::Ref<engine::SceneObject> _subscribePanel;
    engine::Ref<engine::SceneObject> _selectedFrame;
    engine::Ref<Control> _control;
    engine::Ref<ButtonDialogPopup> _buttonDialogPopup;
    widgets::TextKey _buttonDialogPopupText;
    engine::Ref<widgets::Label> _additionalWeaponInfo;
    engine::Ref<widgets::Label> _additionalContent;
    engine::Ref<ArsenalWeaponToggle> _weaponButtonTemplate;
    engine::Ref<ArsenalWeaponToggle> _subscriptionWeaponButtonTemplate;
    engine::Ref<widgets::Label> _extraInfo;
    engine::Ref<Window> _subscriptionPopup;
    std::vector<engine::Ref<HCWeaponAttributeDisplay>> _hcWeaponAttributesDisplays;

    engine::Ref<WeaponData> _selectedWeapon;
    WeaponCategory _selectedCategory = WeaponCategory::None;
    bool _showSpecial = false;
    engine::Ref<WeaponData> _offer;
    Weapons _weaponShowList;
    std::optional<Listing> _built;
};

}  // namespace quorrel::Menu
