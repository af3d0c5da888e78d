/*
 * Shows the selected weapon in the arsenal: the model, the info panel, the marked entry, the
 * buttons for what can be done with it, and lines of text. ShowDetails is the last step of
 * UpdateUI and hands each part to a helper. It also accepts an empty selection, for which the
 * action panels and the texts it controls are hidden.
 */
#include <fmt/format.h>

#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/ui/buy_panel.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/arsenal/arsenal_weapon_toggle.h"
#include "game/weapons/info/weapon_info.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/center_on_child.h"
#include "widgets/label.h"

namespace quorrel::Menu {

namespace Localization = widgets::Localization;

void Arsenal::ShowDetails() {
    // A copy, so that the whole refresh deals with one weapon even if a toggle's event changes the
    // selection meanwhile.
    const engine::Ref<WeaponData> weapon = _selectedWeapon;
    _rifleView->ShowWeapon(weapon);
    _weaponInfo->SetSelectedWeapon(weapon);
    _selectedFrame->SetActive(weapon != nullptr);
    for (ArsenalWeaponToggle* entry : WeaponToggles()) {
        entry->SetValue(entry->Data() == weapon);
        if (entry->Data() == weapon) {
            _weaponsParent->Get<widgets::CenterOnChild>()->CenterOn(entry->Owner());
        }
    }
    ShowActions(weapon);

    const std::string line = weapon ? AdditionalLine(*weapon) : "";
    _additionalWeaponInfo->SetText(line);
    _additionalWeaponInfo->Owner().SetActive(!line.empty());
    // Hidden first, since ShowUsability returns early for most cases and switches it on just where
    // it applies.
    _extraInfo->Owner().SetActive(false);
    if (weapon) {
        ShowAttributes(*weapon);
        ShowUsability(*weapon);
    }
}

void Arsenal::ShowActions(WeaponData* weapon) const {
    if (weapon) {
        // Must come before EnabledOptions, which is asked about this weapon. Without a weapon the
        // panel keeps its last item, and forSale is false regardless.
        _buyPanel->SetItem(weapon);
    }
    const bool forSale = weapon && _buyPanel->EnabledOptions() != BuyPanel::Options::None;
    const bool owned = weapon && weapon->Owned();
    // Also true when there is neither a selection nor an equipped weapon, but owned is false then
    // and keeps both panels off.
    const bool equipped = weapon == App::User()->SelectedWeapon();
    _buyAreasParent->SetActive(forSale && !weapon->LockedByTier());
    _subscribePanel->SetActive(weapon && !owned && IsSubscriptionWeapon(*weapon) &&
                               !App::SinglePlayerSubscriptionInteractor()->IsSubscriber());
    // The equipped panel and the equip button exclude each other, and both give way while
    // something is for sale. An owned weapon that is not equipped and has no buy options gets the
    // button.
    _equippedPanel->SetActive(!forSale && owned && equipped);
    _equipButton->SetActive(!forSale && owned && !equipped);
}

void Arsenal::ShowAttributes(const WeaponData& weapon) const {
    const std::vector<std::string>& attributes = weapon.SpecialAttributes();
    for (size_t i = 0; i < _hcWeaponAttributesDisplays.size(); ++i) {
        // Spare displays get an empty text, so that nothing of the previous weapon remains: with
        // three displays and two attributes, the third is emptied. Attributes beyond the last
        // display are not shown.
        _hcWeaponAttributesDisplays[i]->Show(i < attributes.size() ? attributes[i] : "");
    }
}

// The first reason that applies wins: the weapon's own store text, then the event's remaining
// time, then the tier lock. An owned weapon has no line.
std::string Arsenal::AdditionalLine(const WeaponData& weapon) const {
    if (weapon.Owned()) {
        return {};
    }
    if (const std::string key = weapon.AdditionalStoreInfo(); !key.empty()) {
        return Localization::Get(key);
    }
    if (weapon.IsCurrentLimitedTimeEventWeapon()) {
        const engine::TimeSpan left = App::TimeLimitedEventInteractor()->TimeLeftForWholeEvent();
        // With 0 ms or less left, a fixed text replaces the countdown, which would otherwise show
        // zero or negative numbers.
        if (left.TotalMilliseconds() <= 0) {
            return Localization::Get("LastChance");
        }
        return fmt::format("{}:\n {}", Localization::Get("TimeLeftHud"),
                           fmt::format("{}d {}h {}m", left.Days(), left.Hours(), left.Minutes()));
    }
    if (weapon.LockedByTier()) {
        return Localization::Format("WeaponLockedWarning",
                                    App::User()->Regions().RegionForTier(weapon.MinTier())->Title());
    }
    return {};
}

void Arsenal::ShowUsability(const WeaponData& weapon) const {
    if (!_offer || weapon.WeaponCategory() != WeaponCategory::VantorRifle) {
        return;
    }
    // A rifle on offer must have such a level, as the result is used without a test.
    const LevelData& level = *weapon.LastUsableSpecOps();
    const int region = level.Region()->Number();
    // Numbers count from 0 and are shown from 1: region 2 and level 4 appear as 3 and 5.
    _extraInfo->SetText(Localization::Format("OneTimeOfferWeaponUsability", region + 1, level.Number() + 1) + "\n" +
                        Localization::Format("OneTimeOfferCurrentCity", App::User()->CurrentProgressTier()));
    // Compares the uncounted-up numbers. For region 2 the line shows while the player's top region
    // is 0 or 1, and is hidden from 2 on.
    _extraInfo->Owner().SetActive(App::User()->Regions().Top()->Number() < region);
}

void Arsenal::SetAddicionalInfo(const std::string& text) const {
    // This label is apart from the one that ShowDetails rewrites, so its text outlasts a change of
    // selection.
    _additionalContent->Owner().SetActive(true);
    _additionalContent->SetText(text);
}

engine::Ref<LevelData> Arsenal::LastUsableSpecOps() const {
    // Call this just while a weapon is selected.
    return _selectedWeapon->LastUsableSpecOps();
}

}  // namespace quorrel::Menu
