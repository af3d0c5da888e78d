/*
 * Presents the dearest weapon of the remote configuration's list and opens the arsenal on it.
 * `Show` picks the weapon into `_weapon`, and the title, the analytics and `OnAccept` all work
 * from that choice, so it has to come first.
 */
#include "game/liveops/banners/blast_from_the_past_banner.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<BlastFromThePastBanner> registered;

}  // namespace

void BlastFromThePastBanner::Describe(engine::Type<BlastFromThePastBanner>& type) {
    type.Base<WeaponStartupBanner>();
    type.Field("arsenalScreen", &BlastFromThePastBanner::_arsenalScreen).Required();
    type.Field("arsenal", &BlastFromThePastBanner::_arsenal).Required();
}

// Looks only at whether the list has ids, not at what they name. A list of unknown ids passes
// here, but `WeaponToShow` then finds nothing and `Show` leaves the view inactive.
bool BlastFromThePastBanner::CanShow() {
    return !WeaponData::HardConfig()->availableKeys.empty();
}

engine::Ref<WeaponData> BlastFromThePastBanner::WeaponToShow() {
    std::vector<engine::Ref<WeaponData>> weapons;
    const std::shared_ptr<const WeaponData::WeaponHardCurrencyOverride> config = WeaponData::HardConfig();
    for (const std::string& id : config->availableKeys) {
        if (engine::Ref<WeaponData> weapon = App::User()->Inventory().FindUniqueId(id).As<WeaponData>()) {
            weapons.push_back(std::move(weapon));
        }
    }
    // Sorts from dearest to cheapest, with a weapon that has no diamond price counted as -1.
    // Prices of 50, none, 80 and 80 put the first listed 80 in front, because a stable sort keeps
    // equals in order.
    std::ranges::stable_sort(weapons, std::greater<>(), [](const engine::Ref<WeaponData>& weapon) {
        return weapon->HardCurrencyCost().value_or(-1);
    });
    return weapons.empty() ? nullptr : weapons.front();
}

engine::Json BlastFromThePastBanner::Parameters() const {
    return engine::Json::Object{{"weapon", _weapon ? _weapon->Name() : std::string()},
                                {"discount", _weapon ? _weapon->Discount() : 0.0f}};
}

void BlastFromThePastBanner::Show() {
    _weapon = WeaponToShow();
    // The base `Show` activates the view and reports it, so both are left out when there is no
    // weapon.
    if (_weapon) {
        StartupBanner::Show();
    }
}

void BlastFromThePastBanner::Present() {
    _weaponTitle->SetText(_weapon->Title() + " " + _weapon->WeaponCategoryText());
}

void BlastFromThePastBanner::OnAccept() {
    StartupBanner::OnAccept();
    // The arsenal gets its selection before the screen opens.
    _arsenal->SetSelectedWeapon(_weapon);
    _arsenal->SetShowSpecial(true);
    _control->ShowScreen(_arsenalScreen);
    CloseParent();
}

}  // namespace quorrel::Menu
