/*
 * Fills one entry of the arsenal's list from a weapon, and runs a separate card that slides in and
 * out with an attribute's texts. A new weapon or a set toggle value leads to UpdateUI, which
 * derives the labels and visible groups from the weapon's state. Between those refreshes OnUpdate
 * rewrites only the time left on a discount, and a store order refreshes only the mark for arrived
 * upgrades. The attribute card keeps the wish apart from the state: Show and Hide record what is
 * wanted, and its OnUpdate starts the tween once the two differ.
 */
#include "game/weapons/arsenal/arsenal_weapon_toggle.h"

#include "engine/scene/type.h"
#include "game/content/widgets/bundle_texture_setter.h"
#include "game/core/app.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"
#include "game/weapons/arsenal/arrived_upgrades.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/toggle.h"
#include "widgets/label.h"
#include "widgets/tween/tweener.h"

namespace quorrel {

namespace Localization = widgets::Localization;
using Menu::ArsenalWeaponToggle;

const engine::Registered<ArsenalWeaponToggle, HCWeaponAttributeDisplay> registered;

void ArsenalWeaponToggle::Describe(engine::Type<ArsenalWeaponToggle>& type) {
    type.Field("titleLabel", &ArsenalWeaponToggle::_titleLabel).Required();
    type.Field("tierLabel", &ArsenalWeaponToggle::_tierLabel).Required();
    type.Field("tierText", &ArsenalWeaponToggle::_tierText).Required();
    type.Field("thumbnail", &ArsenalWeaponToggle::_thumbnail).Required();
    type.Field("ownedObject", &ArsenalWeaponToggle::_ownedObject).Required();
    type.Field("discountLabel", &ArsenalWeaponToggle::_discountLabel).Required();
    type.Field("discountTimeLabel", &ArsenalWeaponToggle::_discountTimeLabel).Required();
    type.Field("discountGroup", &ArsenalWeaponToggle::_discountGroup).Required();
    type.Field("discountText", &ArsenalWeaponToggle::_discountText).Required();
    type.Field("limitedAvailabilityGroup", &ArsenalWeaponToggle::_limitedAvailabilityGroup).Required();
    type.Field("discountBG", &ArsenalWeaponToggle::_discountBG).Required();
    type.Field("upgradesArrived", &ArsenalWeaponToggle::_upgradesArrived).Required();
}

void ArsenalWeaponToggle::OnCreate() {
    // Passes the toggle's change on with the entry itself, so that a listener can read Data() and
    // Value() from it.
    Get<widgets::Toggle>()->Changed.Add(this, [this] { ToggleChanged(*this); });
    App::Store()->OrderUpdated.Add(this, [this](const auto&, bool) { UpdateUpgradesArrived(); });
}

void ArsenalWeaponToggle::OnUpdate() {
    if (IsDiscountTimed()) {
        // An expiry one second in the past gives a negative span and shows "LastChance"; a span of
        // exactly zero still goes to the formatter.
        const engine::TimeSpan left = _data->DiscountExpireDate() - App::DateTime().UtcNow();
        _discountTimeLabel->SetText(left < engine::TimeSpan::Zero() ? Localization::Get("LastChance")
                                                                    : VantorUtils::FormatTimeSpan(left));
    }
}

void ArsenalWeaponToggle::SetData(WeaponData* weapon) {
    // The exchange stores the new weapon and compares the old one in a single step. Passing the
    // same weapon again does nothing, so a change inside that weapon needs SetValue, which
    // refreshes without such a test.
    if (std::exchange(_data, weapon) != weapon) {
        _thumbnail->Setup(weapon);
        UpdateUI();
    }
}

bool ArsenalWeaponToggle::Value() const {
    return Get<widgets::Toggle>()->Value();
}

void ArsenalWeaponToggle::SetValue(bool value) {
    Get<widgets::Toggle>()->SetValue(value);
    UpdateUI();
}

bool ArsenalWeaponToggle::IsDiscountTimed() const {
    // Zero ticks stand for a discount without an end. The null test comes first because OnUpdate
    // can run before the entry has been given a weapon.
    return _data && !_data->Owned() && _data->DiscountExpireDate().Ticks() != 0;
}

void ArsenalWeaponToggle::UpdateUI() {
    if (!_data) {
        return;
    }
    // The limited label takes precedence over a discount, and owning the weapon removes both. An
    // unowned weapon with the label and a discount of 30 gives limited true and discounted false,
    // so the shared background shows with the limited group alone.
    const bool limited = _data->ShowLimitedLabel() && !_data->Owned();
    const bool discounted = _data->Discount() > 0 && !_data->Owned() && !limited;
    _titleLabel->SetText(_data->Title());
    _tierLabel->SetText(Localization::Format(_tierText, _data->Tier()));
    _ownedObject->SetActive(_data->Owned());
    _limitedAvailabilityGroup->SetActive(limited);
    _discountGroup->SetActive(discounted);
    _discountLabel->SetText(Localization::Format(_discountText, _data->Discount()));
    _discountTimeLabel->Owner().SetActive(IsDiscountTimed());
    _discountBG->SetActive(limited || discounted);
    UpdateUpgradesArrived();
}

void ArsenalWeaponToggle::UpdateUpgradesArrived() const {
    // Matches by address, so the mark follows this very WeaponData object and not one with equal
    // contents.
    _upgradesArrived->SetActive(HasArrivedUpgrade([this](const WeaponData& weapon) { return &weapon == _data; }));
}

void HCWeaponAttributeDisplay::Describe(engine::Type<HCWeaponAttributeDisplay>& type) {
    type.Field("tweener", &HCWeaponAttributeDisplay::_tweener).Required();
    type.Field("labelTitle", &HCWeaponAttributeDisplay::_labelTitle).Required();
    type.Field("labelDesc", &HCWeaponAttributeDisplay::_labelDesc).Required();
}

void HCWeaponAttributeDisplay::Show(const std::string& attribute) {
    // An empty attribute, or a player outside the test, works like Hide. The texts are then left
    // as they are, so a card on its way out keeps its words.
    _shouldShow = !attribute.empty() && App::OverpoweredHardWeapons();
    if (_shouldShow) {
        _labelTitle->SetKey(attribute + "Title");
        _labelDesc->SetKey(attribute + "Desc");
    }
}

void HCWeaponAttributeDisplay::OnUpdate() {
    // A change of mind waits for the running tween to end. If Hide comes during the slide in,
    // _isShown is already true, and the slide out starts on the first update after the tween
    // stops. Show and Hide between two updates cancel out.
    if (_shouldShow != _isShown && !_tweener->Enabled()) {
        _tweener->Play(_shouldShow);
        _isShown = _shouldShow;
    }
}

}  // namespace quorrel
