/*
 * Runs the arsenal's list and selection: events from the profile, the toggles, the scrolling and
 * the buy panel change a few fields, and UpdateUI turns those fields into what is shown. A refresh
 * has a fixed order: RebuildEntries makes the entries, CorrectSelection brings the selection into
 * line with the list, and ShowDetails displays the result. While the window is inactive the fields
 * are just stored, and OnEnable refreshes from them. A weapon on offer narrows the list to itself
 * and puts a guard on the way back until ClearOffer removes both.
 */
#include "game/weapons/arsenal/arsenal.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/audio/menu_music.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"
#include "game/persistence/items/temporary_item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/analytics/offer_events.h"
#include "game/services/analytics/subscription_events.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/ui/buy_panel.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/windows/control.h"
#include "game/weapons/arsenal/arsenal_weapon_toggle.h"
#include "game/weapons/info/weapon_info.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/center_on_child.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

/// So strong that the list arrives within a frame.
constexpr float InstantSpring = 999;

const engine::Registered<Arsenal> registered;

// Compares by identity, so a null weapon is not found in a list that holds no null.
bool Contains(const Arsenal::Weapons& weapons, const WeaponData* weapon) {
    return std::ranges::find(weapons, weapon) != weapons.end();
}

// Null for an empty list, which callers then take as having no selection.
Ref<WeaponData> FirstOf(const Arsenal::Weapons& weapons) {
    return weapons.empty() ? nullptr : weapons.front();
}

}  // namespace

void Arsenal::Describe(engine::Type<Arsenal>& type) {
    type.Base<Window>();
    type.Field("weaponInfo", &Arsenal::_weaponInfo).Required();
    type.Field("rifleView", &Arsenal::_rifleView).Required();
    type.Field("weaponsParent", &Arsenal::_weaponsParent).Required();
    type.Field("buyAreasParent", &Arsenal::_buyAreasParent).Required();
    type.Field("buyPanel", &Arsenal::_buyPanel).Required();
    type.Field("equipButton", &Arsenal::_equipButton).Required();
    type.Field("equippedPanel", &Arsenal::_equippedPanel).Required();
    type.Field("subscribePanel", &Arsenal::_subscribePanel).Required();
    type.Field("selectedFrame", &Arsenal::_selectedFrame).Required();
    type.Field("control", &Arsenal::_control).Required();
    type.Field("buttonDialogPopup", &Arsenal::_buttonDialogPopup).Required();
    type.Field("buttonDialogPopupText", &Arsenal::_buttonDialogPopupText).Required();
    type.Field("additionalWeaponInfo", &Arsenal::_additionalWeaponInfo).Required();
    type.Field("additionalContent", &Arsenal::_additionalContent).Required();
    type.Field("weaponButtonTemplate", &Arsenal::_weaponButtonTemplate).Required();
    type.Field("subscriptionWeaponButtonTemplate", &Arsenal::_subscriptionWeaponButtonTemplate).Required();
    type.Field("extraInfo", &Arsenal::_extraInfo).Required();
    // Not required, unlike the fields above, which is why PressedSubscribe tests it before use.
    type.Field("subscriptionPopup", &Arsenal::_subscriptionPopup);
    type.Field("hcWeaponAttributesDisplays", &Arsenal::_hcWeaponAttributesDisplays);
    type.Method("Equip", &Arsenal::Equip);
    type.Method("PressedSubscribe", &Arsenal::PressedSubscribe);
}

void Arsenal::OnCreate() {
    Window::OnCreate();
    // Equipping a weapon, here or elsewhere, also selects it in this window.
    App::User()->SelectedWeaponChanged.Add(this, [this](WeaponData*, WeaponData* weapon) {
        _selectedWeapon = weapon;
        UpdateUI();
    });
    App::User()->Inventory().ItemAmountChanged.Add(this, [this](ItemData& item, int, int) {
        // Changes to other kinds of item have no effect here, so they cause no refresh.
        if (dynamic_cast<WeaponData*>(&item) || dynamic_cast<TemporaryItemData*>(&item)) {
            UpdateUI();
        }
    });
    for (WeaponData* weapon : App::User()->AllWeapons()) {
        weapon->OnAvailabilityChanged.Add(this, [this] {
            // Availability is not part of a Listing, so the old one would still compare equal and
            // the entries would stay as they were.
            _built.reset();
            UpdateUI();
        });
    }
    _buyPanel->Updated.Add(this, &Arsenal::UpdateUI);
}

// A selection that survived OnDisable is kept; SelectAtOpening runs just when there is none.
// CenterOn waits a frame before it looks for its entry, so it may be started before UpdateUI has
// built the entries.
void Arsenal::OnEnable() {
    if (!_selectedWeapon) {
        SelectAtOpening();
    }
    Start(CenterOn(_selectedWeapon));
    _weaponInfo->SetShowMissionRecommended(false);
    _weaponInfo->SetShowMaxUpgrades(true);
    UpdateUI();
}

void Arsenal::OnDisable() {
    // While the window is still on the stack, for instance under another screen, the selection,
    // show list and promotion stay for the return. Once it has left, they are dropped, so that the
    // next opening chooses afresh. The control itself may already be gone here.
    if (!_control || !_control->IsWindowOnStack(this)) {
        _selectedWeapon = nullptr;
        _weaponShowList.clear();
        Analytics::SetCurrentPromotion({});
        if (_additionalContent) {
            _additionalContent->SetText("");
            _additionalContent->Owner().SetActive(false);
        }
    }
    Window::OnDisable();
}

// Picks the first selection in this order: the offer, the equipped weapon or else the profile's
// first, the strongest owned one in the list, the first in the list. The third and fourth come
// into play when the weapon before them is not listed, as when another category than the equipped
// weapon's was chosen.
void Arsenal::SelectAtOpening() {
    if (_offer) {
        _selectedCategory = _offer->WeaponCategory();
        _showSpecial = _offer->IsSpecial();
        _selectedWeapon = _offer;
        GuardBack();
        return;
    }
    // Called while nothing is selected, so a category of None becomes VantorRifle here, whatever
    // weapon is equipped.
    const Weapons listed = BuildWeaponList();
    const Ref<WeaponData> equipped = App::User()->SelectedWeapon();
    _selectedWeapon = equipped ? equipped : App::User()->FirstWeapon();
    if (!Contains(listed, _selectedWeapon)) {
        const Ref<WeaponData> strongest = WeaponData::StrongestOwned(listed);
        _selectedWeapon = strongest ? strongest : FirstOf(listed);
    }
}

// The exchange returns the old selection, so a toggle or a centred entry that reports the weapon
// already selected ends here, with no sound and no further refresh.
void Arsenal::SetSelectedWeapon(WeaponData* weapon) {
    if (std::exchange(_selectedWeapon, weapon) != weapon) {
        App::MenuMusic()->PlayChangeWeaponClip();
        UpdateUI();
    }
}

void Arsenal::SetSelectedCategory(WeaponCategory category) {
    if (std::exchange(_selectedCategory, category) != category) {
        UpdateUI();
    }
}

// The category and the special flag are set first, since SetSelectedWeapon refreshes and
// CorrectSelection would replace a weapon that does not fit them. If the weapon was already
// selected, nothing is refreshed.
void Arsenal::Preselect(WeaponData& weapon) {
    _selectedCategory = weapon.WeaponCategory();
    _showSpecial = weapon.IsSpecial();
    SetSelectedWeapon(&weapon);
}

void Arsenal::UpdateUI() {
    // An offer that is owned while still discounted has just been accepted. The discount test also
    // keeps this from being reported twice: ClearOffer sets the discount to 0, which leads back
    // here through the buy panel while the offer is still set.
    if (_offer && _offer->Owned() && _offer->Discount() > 0) {
        Analytics::AcceptOffer(true);
        // Read now because ClearOffer drops the offer and sets the category to None.
        const WeaponCategory category = _offer->WeaponCategory();
        ClearOffer();
        _selectedCategory = category;
    }
    if (Owner().IsActive()) {
        RebuildEntries();
        CorrectSelection();
        ShowDetails();
    }
}

Arsenal::Weapons Arsenal::AvailableOfCategory() const {
    Weapons weapons = App::User()->AllWeapons();
    std::erase_if(weapons, [this](const WeaponData* weapon) {
        // For special weapons the category is ignored. With _showSpecial false and VantorRifle
        // chosen, a special rifle is left out, and so is a rifle that is not available.
        return !weapon->Available() || weapon->IsSpecial() != _showSpecial ||
               (!_showSpecial && weapon->WeaponCategory() != _selectedCategory);
    });
    return weapons;
}

Arsenal::Weapons Arsenal::WeaponsOfCategory() const {
    Weapons weapons = AvailableOfCategory();
    // Where the subscription is sold, its prize leads the rifles.
    if (SinglePlayerSubscriptionInteractor::IsEnabled() && !_showSpecial &&
        _selectedCategory == WeaponCategory::VantorRifle) {
        WeaponData* prize = App::SinglePlayerSubscriptionInteractor()->PrizeWeapon().Pointer();
        // Taken out before it goes in at the front, so that it is listed once, and listed even if
        // the filter above had dropped it.
        std::erase(weapons, prize);
        weapons.insert(weapons.begin(), prize);
    }
    return weapons;
}

bool Arsenal::IsSubscriptionPrize(const WeaponData& weapon) {
    return SinglePlayerSubscriptionInteractor::IsEnabled() &&
           &weapon == App::SinglePlayerSubscriptionInteractor()->PrizeWeapon().Pointer();
}

bool Arsenal::IsSubscriptionWeapon(const WeaponData& weapon) {
    return weapon.IsSubscriberOnly() || IsSubscriptionPrize(weapon);
}

// A show list wins over the offer, and the offer over the category. The category is settled first
// in each case, so after this call it is no longer None unless the selected weapon's own category
// is.
Arsenal::Weapons Arsenal::BuildWeaponList() {
    if (_selectedCategory == WeaponCategory::None) {
        _selectedCategory = _selectedWeapon ? _selectedWeapon->WeaponCategory() : WeaponCategory::VantorRifle;
    }
    if (!_weaponShowList.empty()) {
        return _weaponShowList;
    }
    return _offer ? Weapons{_offer} : WeaponsOfCategory();
}

void Arsenal::RebuildEntries() {
    // The offer is not compared, so whoever sets or clears it must reset _built.
    if (_built == Listing{_selectedCategory, _showSpecial, _weaponShowList}) {
        return;
    }
    const Weapons weapons = BuildWeaponList();
    // Recorded after BuildWeaponList, which may have replaced None by a real category. Taken
    // earlier, it would differ at the next refresh and the entries would be built again.
    _built = Listing{_selectedCategory, _showSpecial, _weaponShowList};
    for (engine::SceneObject* child : _weaponsParent->Owner().Children()) {
        engine::DestroyImmediate(child);
    }
    for (WeaponData* weapon : weapons) {
        const Ref<ArsenalWeaponToggle> entry = widgets::AddChild(
            _weaponsParent->Owner(),
            IsSubscriptionWeapon(*weapon) ? *_subscriptionWeaponButtonTemplate : *_weaponButtonTemplate);
        entry->Owner().SetName(weapon->Name());
        entry->SetData(weapon);
        entry->ToggleChanged.Add(this, &Arsenal::OnToggleChanged);
    }
    // A new list starts at its beginning; ShowDetails then moves to the selected entry.
    _weaponsParent->Owner().GetInParents<widgets::ScrollView>()->ResetPosition();
}

// Without a show list, a weapon that does not fit the special flag or the category gives way to
// the first available one that does, or to null if there is none. The subscription's prize is
// exempt, and a null selection stays null.
void Arsenal::CorrectSelection() {
    if (!_weaponShowList.empty()) {
        if (!Contains(_weaponShowList, _selectedWeapon)) {
            _selectedWeapon = _weaponShowList.front();
        }
    } else if (_selectedWeapon && !IsSubscriptionPrize(*_selectedWeapon) &&
               (_selectedWeapon->IsSpecial() != _showSpecial ||
                (!_showSpecial && _selectedWeapon->WeaponCategory() != _selectedCategory))) {
        // Taken from AvailableOfCategory and not from WeaponsOfCategory, so that the prize is not
        // selected merely for being put in front.
        _selectedWeapon = FirstOf(AvailableOfCategory());
    }
}

std::vector<Ref<ArsenalWeaponToggle>> Arsenal::WeaponToggles() const {
    return _weaponsParent->Owner().GetAllInChildren<ArsenalWeaponToggle>(engine::Inactive::Include);
}

void Arsenal::OnToggleChanged(ArsenalWeaponToggle& entry) {
    if (entry.Data() == _selectedWeapon) {
        // Pressing the selected entry would switch it off, so it is switched on again. Another
        // entry that goes off, as in ShowDetails, needs no answer.
        entry.SetValue(true);
    } else if (entry.Value()) {
        SetSelectedWeapon(entry.Data());
    }
}

void Arsenal::OnWeaponCenter(engine::SceneObject& entry) {
    if (const Ref<ArsenalWeaponToggle> toggle = entry.Get<ArsenalWeaponToggle>()) {
        SetSelectedWeapon(toggle->Data());
    }
}

// Jumps to the weapon's entry, or to the start of the list if it has none.
engine::Routine Arsenal::CenterOn(Ref<WeaponData> weapon) {
    co_await engine::NextFrame();
    _weaponsParent->UpdateAnchors();
    const std::vector<Ref<ArsenalWeaponToggle>> entries = WeaponToggles();
    const auto entry = std::ranges::find(entries, weapon, &ArsenalWeaponToggle::Data);
    if (entry == entries.end()) {
        _weaponsParent->Owner().GetInParents<widgets::ScrollView>()->ResetPosition();
        co_return;
    }
    const Ref<widgets::CenterOnChild> centring = _weaponsParent->Get<widgets::CenterOnChild>();
    const float strength = centring->SpringStrength();
    // Raised for this one call and then put back, so that later selections, which ShowDetails
    // centres, move at the usual speed.
    centring->SetSpringStrength(InstantSpring);
    centring->CenterOn((*entry)->Owner());
    centring->SetSpringStrength(strength);
}

void Arsenal::SetOffer(WeaponData& weapon) {
    if (std::exchange(_offer, &weapon) == &weapon) {
        return;
    }
    // Before Preselect, whose refresh should already list the offer alone.
    _built.reset();
    Preselect(weapon);
    GuardBack();
    // Needed for a weapon that was selected before, since Preselect does not refresh then.
    UpdateUI();
}

void Arsenal::GuardBack() {
    // Holds a reference that is tested on each call, because the control may keep the function
    // longer than this window lives. Returning false stops the step back while ConfirmBack asks
    // the player.
    _control->SetCanGoBack([self = Ref(this)] {
        if (!self || !self->_offer || !self->Owner().IsActive()) {
            return true;
        }
        self->Start(self->ConfirmBack());
        return false;
    });
}

engine::Routine Arsenal::ConfirmBack() {
    Analytics::DeclineOfferAttempt();
    _buttonDialogPopup->SetInfo(_buttonDialogPopupText, true);
    _buttonDialogPopup->Show();
    co_await engine::While([this] { return _buttonDialogPopup->Owner().IsActive(); });
    // Cancel means leaving without the offer. With another result the player stays, and the offer
    // and its guard remain.
    if (_buttonDialogPopup->Result() == ButtonDialogPopup::ResultType::Cancel) {
        Analytics::DeclineOffer(true);
        // Before GoBack, since it removes the guard that would ask again.
        ClearOffer();
        _control->GoBack();
    }
}

void Arsenal::ClearOffer() {
    if (_offer) {
        _control->SetCanGoBack(nullptr);
        // First, since it makes the buy panel and then this window refresh.
        _offer->SetDiscount(0);
        _offer = nullptr;
        if (const engine::Ref<Offers> offers = App::Offers()) {
            offers->PvpWeaponOffer().ClearOffer();
        }
        _selectedCategory = WeaponCategory::None;
        // UpdateUI puts the same category back after an accepted offer, so without this the
        // listing could compare equal and the offer would remain the sole entry.
        _built.reset();
    }
    // Done even when there was no offer.
    _weaponShowList.clear();
}

void Arsenal::Equip() {
    // Read before the weapon is equipped, since afterwards there is a selected weapon.
    const bool fromTutorial = !App::User()->SelectedWeapon();
    if (_selectedWeapon && App::User()->CanSelectWeapon(_selectedWeapon)) {
        App::User()->SetSelectedWeapon(_selectedWeapon);
        _rifleView->GlowWholeWeapon();
        _control->GoBackToLastScreenFromEquip(fromTutorial);
    }
}

void Arsenal::PressedSubscribe() {
    Analytics::SetLastSubscriptionType(Analytics::SubscriptionType::SinglePlayerSubscription);
    Analytics::SetLastSubscriptionSource(Analytics::SubscriptionSource::BlockedWeapon);
    if (_subscriptionPopup) {
        _subscriptionPopup->Show();
    }
}

void Arsenal::SetPromotion(const WeaponSale::Promotion* promotion) {
    Weapons weapons;
    if (promotion) {
        for (const WeaponSale::PromotionItem& item : promotion->Items) {
            // An item without a weapon is skipped, so the list can be shorter than the promotion.
            if (const engine::Ref<WeaponData> weapon = item.Weapon()) {
                weapons.push_back(weapon);
            }
        }
    }
    // The show list is part of a Listing, so the next refresh notices the change without a reset
    // of _built.
    _weaponShowList = std::move(weapons);
    Analytics::SetCurrentPromotion(promotion ? promotion->PromotionId : std::string());
}

}  // namespace quorrel::Menu
