/*
 * Shows one weapon's name, its attribute bars and the panel of mission demands. The setters store
 * a value and redraw only if it differs, and events for the equipped weapon and for upgrades feed
 * the same UpdateUI. While the window is inactive values are still stored, and OnEnable draws
 * them.
 */
#include "game/weapons/info/weapon_info.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/info/weapon_info_param.h"
#include "game/weapons/info/weapon_info_recommended.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/tween/tween_player.h"

namespace quorrel::Menu {

const engine::Registered<WeaponInfo> registered;

void WeaponInfo::Describe(engine::Type<WeaponInfo>& type) {
    type.Base<Window>();
    type.Field("weaponNameLabel", &WeaponInfo::_weaponNameLabel).Required();
    type.Field("info", &WeaponInfo::_info).Required();
    type.Field("recommended", &WeaponInfo::_recommended).Required();
}

void WeaponInfo::OnCreate() {
    Window::OnCreate();
    App::User()->SelectedWeaponChanged.Add(this,
                                           [this](WeaponData*, WeaponData* weapon) { SetSelectedWeapon(weapon); });
    App::User()->Inventory().ItemUpgradeChanged.Add(this, [this](ItemData& item, const std::string&, int, int) {
        // Upgrades of other items leave the bars as they are. The comparison is by address, so it
        // must be the very object shown.
        if (&item == _selectedWeapon) {
            UpdateUI();
        }
    });
}

void WeaponInfo::OnEnable() {
    // A weapon given before the window was enabled is kept; the equipped one only fills the gap.
    if (!_selectedWeapon) {
        _selectedWeapon = App::User()->SelectedWeapon();
    }
    UpdateUI();
}

template <class Field, class Value>
void WeaponInfo::Change(Field& field, const Value& value) {
    // Each call that changes something redraws at once, so several setters in a row can redraw
    // several times, while repeated values cost only a comparison.
    if (field != value) {
        field = value;
        UpdateUI();
    }
}

void WeaponInfo::SetSelectedWeapon(WeaponData* weapon) {
    Change(_selectedWeapon, weapon);
}

void WeaponInfo::SetSelectedUpgradePartName(const std::string& partName) {
    Change(_selectedUpgradePartName, partName);
}

void WeaponInfo::SetShowMissionRecommended(bool show) {
    Change(_showMissionRecommended, show);
}

void WeaponInfo::SetShowMaxUpgrades(bool show) {
    Change(_showMaxUpgrades, show);
}

void WeaponInfo::UpdateUI() {
    if (!Owner().IsActive()) {
        return;
    }
    _info->SetActive(_selectedWeapon != nullptr);
    if (!_selectedWeapon) {
        // Switched off directly, past any tween player, since there is no weapon to compare.
        _recommended->Owner().SetActive(false);
        return;
    }
    // With a tween player on the panel, the player is given the flag and the panel's active state
    // is not set here.
    if (const engine::Ref<widgets::TweenPlayer> player = _recommended->Get<widgets::TweenPlayer>()) {
        player->Play(_showMissionRecommended);
    } else {
        _recommended->Owner().SetActive(_showMissionRecommended);
    }
    _recommended->SetSelectedUpgradePartName(_selectedUpgradePartName);
    _weaponNameLabel->SetText(_selectedWeapon->Title());

    const WeaponParams current = _selectedWeapon->UpgradedParams();
    // The 1 asks for one step beyond the part's present level. Where that changes nothing, the bar
    // sees equal values and shows no gain.
    const WeaponParams upgraded = _selectedWeapon->GetUpgradedParamsForPart(_selectedUpgradePartName, 1);
    const WeaponParams maxed = _selectedWeapon->MaxedParams();
    // Inactive bars are included, so that one switched on later already has the right values.
    for (WeaponInfoParam* bar : Owner().GetAllInChildren<WeaponInfoParam>(engine::Inactive::Include)) {
        bar->SetParams(current, &upgraded, _showMaxUpgrades ? &maxed : nullptr);
    }
}

}  // namespace quorrel::Menu
