/*
 * Runs the popups that tell a player the equipped weapon does not suit a mission and offer ways
 * on: the arsenal, upgrades, a better owned weapon, or starting anyway. UpdateUI works out which
 * of these apply from the profile and the selected level, and stores the suggested weapon that
 * OnEquipWeapon later equips. Changes of the selected level or weapon run it again. The static
 * checks hold no state of their own, so they can also be asked without a popup.
 */
#include "game/weapons/arsenal/recommended_popups.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/prompt_events.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

const engine::Registered<ArsenalLeadPopup, WeaponInfoRecommendedPopup, WeaponInfoEventRequiredPopup> registered;

// Judges a weapon by its fully upgraded values and not by its present ones. One that is too weak
// today still passes if upgrades can bring it up to the level's demand, while a block by tier
// rules it out whatever its values.
bool CanBeMadeEnough(const WeaponData& weapon, const LevelData& level) {
    return level.IsWeaponEnough(weapon.MaxedParams()) && !weapon.BlockedUseByTier();
}

}  // namespace

void ArsenalLeadPopup::Describe(engine::Type<ArsenalLeadPopup>& type) {
    type.Base<PopupWindow>();
    type.Field("menus", &ArsenalLeadPopup::_menus).Required();
    type.Field("arsenalScreen", &ArsenalLeadPopup::_arsenalScreen).Required();
    type.Field("arsenalCategoriesScreen", &ArsenalLeadPopup::_arsenalCategoriesScreen).Required();
    type.Field("arsenal", &ArsenalLeadPopup::_arsenal).Required();
    type.Method("OnPressedArsenal", &ArsenalLeadPopup::OnPressedArsenal);
}

void ArsenalLeadPopup::OnPressedArsenal() {
    const Ref<LevelData> level = App::SelectedLevel();
    const std::vector<WeaponCategory> allowed =
        level ? level->AllowedWeaponCategories() : std::vector<WeaponCategory>();
    // One allowed category opens the arsenal at that category. No selected level, an empty list, a
    // lone None, or two or more categories all lead to the screen of categories.
    if (allowed.size() == 1 && allowed.front() != WeaponCategory::None) {
        // The special listing is turned off and the category set before the screen is shown, so
        // the arsenal opens with both in place.
        _arsenal->SetShowSpecial(false);
        _arsenal->SetSelectedCategory(allowed.front());
        _menus->ShowScreen(_arsenalScreen);
    } else {
        _menus->ShowScreen(_arsenalCategoriesScreen);
    }
    Analytics::PressedArsenalFromRecommended();
    Dismiss(false);
}

void WeaponInfoRecommendedPopup::Describe(engine::Type<WeaponInfoRecommendedPopup>& type) {
    using Self = WeaponInfoRecommendedPopup;
    type.Base<ArsenalLeadPopup>();
    type.Field("upgradesButton", &Self::_upgradesButton).Required();
    type.Field("arsenalButton", &Self::_arsenalButton).Required();
    type.Field("arsenalButtonLeft", &Self::_arsenalButtonLeft).Required();
    type.Field("equipButton", &Self::_equipButton).Required();
    type.Field("startMissionButton", &Self::_startMissionButton).Required();
    type.Field("equipButtonLabel", &Self::_equipButtonLabel).Required();
    type.Field("popupRoot", &Self::_popupRoot).Required();
    type.Field("labelDescription", &Self::_labelDescription).Required();
    type.Field("spriteWarning", &Self::_spriteWarning).Required();
    type.Field("spriteError", &Self::_spriteError).Required();
    type.Field("dialogPopup", &Self::_dialogPopup);
    type.Field("dialogPopupText", &Self::_dialogPopupText);
    type.Field("required", &Self::_required);
    type.Field("isOneLine", &Self::_isOneLine);
    type.Field("onStartMission", &Self::StartMission);
    type.Field("onTryStartMission", &Self::TryStartMission);
    type.Method("OnEquipWeapon", &Self::OnEquipWeapon);
    type.Method("OnPressedStartAnyway", &Self::OnPressedStartAnyway);
    type.Method("SendUpgradeEvent", &Self::SendUpgradeEvent);
}

void WeaponInfoRecommendedPopup::OnCreate() {
    ArsenalLeadPopup::OnCreate();
    App::User()->Regions().RegionSelectedLevelChanged.Add(
        this, [this](RegionData&, std::optional<LevelData::Type> kind, LevelData*, LevelData*) {
            if (kind) {
                UpdateUI();
            }
        });
    App::User()->SelectedWeaponChanged.Add(this, [this](WeaponData*, WeaponData*) { UpdateUI(); });
}

void WeaponInfoRecommendedPopup::OnEnable() {
    // Explain hides the root while its dialog is up. If the popup closes before that routine ends,
    // the root is still hidden, and this line brings it back at the next opening.
    _popupRoot->SetActive(true);
    UpdateUI();
    // The explanation appears once per profile, as Explain sets the flag tested here. It needs a
    // dialog to be assigned, which is optional.
    if (_dialogPopup && !App::User()->BetterWeaponNeededNotify() && WeaponNotEnough()) {
        Start(Explain());
    }
}

engine::Routine WeaponInfoRecommendedPopup::Explain() {
    _popupRoot->SetActive(false);
    _dialogPopup->SetInfo(_dialogPopupText, true);
    _dialogPopup->Show();
    // Also if the back key closes both popups at once.
    App::User()->SetBetterWeaponNeededNotify(true);
    // Waits until the dialog's object is inactive, however it was closed, and only then shows the
    // popup's own content.
    co_await engine::While([this] { return _dialogPopup->Owner().IsActive(); });
    _popupRoot->SetActive(true);
}

bool WeaponInfoRecommendedPopup::WeaponNotEnough() {
    const Ref<LevelData> level = App::SelectedLevel();
    const Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    // Without a level or a weapon the answer is false, so nothing is reported as too weak before
    // there is something to compare.
    return level && weapon && !CanBeMadeEnough(*weapon, *level);
}

bool WeaponInfoRecommendedPopup::WeaponCategoryRequired() {
    const Ref<LevelData> level = App::SelectedLevel();
    const Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    return level && weapon && level->HasRecommendedWeaponCategory(weapon->WeaponCategory());
}

Ref<WeaponData> WeaponInfoRecommendedPopup::WeaponCategoryRequiredHasWeapon() {
    if (!WeaponCategoryRequired()) {
        return nullptr;
    }
    // The level can be dereferenced because the check above is true only when one is selected.
    const LevelData& level = *App::SelectedLevel();
    Ref<WeaponData> best;
    for (WeaponData* weapon : App::User()->AllWeapons()) {
        // Fitness goes by the maxed values, but the ranking goes by the damage with present
        // upgrades. The strict comparison keeps the first of equals: of suitable weapons with 40,
        // 55 and 55 damage, the second is chosen.
        if (weapon->Owned() && !level.HasRecommendedWeaponCategory(weapon->WeaponCategory()) &&
            CanBeMadeEnough(*weapon, level) &&
            (!best || weapon->UpgradedParams().Damage() > best->UpgradedParams().Damage())) {
            best = weapon;
        }
    }
    return best;
}

void WeaponInfoRecommendedPopup::UpdateUI() {
    // The one-line form asks the profile each time, so its text and buttons can change while it is
    // open. The other form keeps the fixed value from its scene data.
    const bool required = _isOneLine ? App::User()->IsUpgradeRequired() : _required;
    _labelDescription->SetKey(required ? "RequiredContent" : "RecomendedContent");
    _spriteError->SetActive(required);
    _spriteWarning->SetActive(!required);
    _startMissionButton->SetActive(!required);

    // Kept in a field so that the button equips the very weapon its label names. It has to be set
    // before the buttons below are decided.
    _suggestedWeapon = WeaponCategoryRequiredHasWeapon();
    const bool upgradable = !WeaponCategoryRequired() && !WeaponNotEnough();
    _equipButton->SetActive(_suggestedWeapon != nullptr);
    _upgradesButton->SetActive(upgradable);
    // The arsenal is the main way on where there is no other, and else a second one where the mission is barred.
    const bool arsenalAlone = !_suggestedWeapon && !upgradable;
    // When required and upgradable with no suggestion, the one-line form shows the left arsenal
    // button and the other form the main one. When only recommended and with a suggestion, both
    // stay hidden.
    const bool arsenalOnLeft = required && (_suggestedWeapon || (_isOneLine && upgradable));
    _arsenalButtonLeft->SetActive(arsenalOnLeft);
    _arsenalButton->SetActive(arsenalAlone || (required && !arsenalOnLeft));
    if (_suggestedWeapon) {
        _equipButtonLabel->SetText(widgets::Localization::Format("RequiredEquipButton", _suggestedWeapon->Title(),
                                                                 _suggestedWeapon->WeaponCategoryText()));
    }
}

void WeaponInfoRecommendedPopup::OnEquipWeapon() {
    // A second tap finds the suggestion gone.
    if (!_suggestedWeapon) {
        return;
    }
    App::User()->SetSelectedWeapon(_suggestedWeapon);
    // If the profile still demands an upgrade, the weapon stays equipped but the popup remains
    // open, and neither the mission nor the callback follows.
    if (App::User()->IsUpgradeRequired()) {
        return;
    }
    if (_startMissionOnDismiss) {
        TryStartMission();
    }
    // Empties the field before the call, so the callback cannot run a second time, and one that it
    // sets for later is not wiped afterwards.
    if (const std::function<void()> equipped = std::exchange(OnSuggestedWeaponEquipped, nullptr)) {
        equipped();
    }
    Dismiss(false);
}

void WeaponInfoRecommendedPopup::OnPressedStartAnyway() {
    // Stops at the first refusal: with answers true, false, true the third is never asked. With no
    // callbacks registered the mission starts at once.
    if (std::ranges::all_of(OnPressedStartAnywayCallback, [](const auto& allows) { return allows(); })) {
        StartMission();
    }
}

void WeaponInfoRecommendedPopup::SendUpgradeEvent() {
    Analytics::PressedUpgradesFromRecommmended();
}

void WeaponInfoEventRequiredPopup::Describe(engine::Type<WeaponInfoEventRequiredPopup>& type) {
    type.Base<ArsenalLeadPopup>();
    type.Field("tierIcon", &WeaponInfoEventRequiredPopup::_tierIcon).Required();
    type.Field("tierDescription", &WeaponInfoEventRequiredPopup::_tierDescription).Required();
}

// The same number fills both labels: tier 3 puts a bare "3" on the icon and goes into the
// localized description.
void WeaponInfoEventRequiredPopup::Setup(int requiredTier) const {
    _tierIcon->SetText(std::to_string(requiredTier));
    _tierDescription->SetText(widgets::Localization::Format("WeaponTier", requiredTier));
}

}  // namespace quorrel::Menu
