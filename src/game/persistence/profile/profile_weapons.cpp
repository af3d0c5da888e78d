/*
 * Keeps the selected weapon in step with the inventory and answers questions about owned weapons,
 * their upgrades and what a level demands of them. Changes of amount arrive through the event
 * connected in SetUpWeapons and end in SetSelectedWeapon, which checks the choice, stores it and
 * announces it. The level queries compare the selected weapon's parameters with the level's
 * requirements. HasMoneyForLevel goes further and tries out upgrades on the live weapon itself, so
 * it must put the real ones back before it returns.
 */
#include <algorithm>

#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/app_accessors.h"
#include "game/persistence/profile/player_gear.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/profile/profile_data.h"
#include "game/store/store.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::User {
namespace {

using engine::Ref;

// The list comes by value, so filtering it leaves the caller's list alone; the weapons themselves
// are shared.
std::vector<Ref<WeaponData>> Rifles(std::vector<Ref<WeaponData>> weapons) {
    std::erase_if(weapons,
                  [](const WeaponData* weapon) { return weapon->WeaponCategory() != WeaponCategory::VantorRifle; });
    return weapons;
}

}  // namespace

void Profile::SetUpWeapons() {
    // Weapons outlive a restart of the game, so they may still hold the upgrades of the profile before.
    for (WeaponData* weapon : AllWeapons()) {
        weapon->ResetParts();
    }
    _inventory.ItemAmountChanged.Add(this, &Profile::OnWeaponAmountChanged);
}

void Profile::SetSelectedWeapon(WeaponData* weapon) {
    // Choosing the same weapon again returns before the check below, so it raises no event and
    // can't throw.
    if (weapon == _selectedWeapon) {
        return;
    }
    if (!CanSelectWeapon(weapon)) {
        throw engine::Error("Can't select this weapon: {}", weapon->Name());
    }
    // The field holds the new weapon before WasSelected and the event's handlers run, so they see
    // the new state. The Ref keeps the old weapon alive until the event is over.
    const Ref<WeaponData> previous = std::exchange(_selectedWeapon, weapon);
    if (weapon) {
        weapon->WasSelected();
    }
    SelectedWeaponChanged(previous, weapon);
}

bool Profile::CanSelectWeapon(const WeaponData* weapon) const {
    // Null can be chosen at any time. That lets OnWeaponAmountChanged clear the selection when no
    // weapon is left to choose.
    return !weapon || (weapon->Owned() && IsTutorialCompleted());
}

void Profile::OnWeaponAmountChanged(ItemData& item, int, int newAmount) {
    // The event reports items of other kinds too; the cast gives null for those and they are
    // ignored.
    auto* weapon = dynamic_cast<WeaponData*>(&item);
    if (!weapon) {
        return;
    }
    if (newAmount < 1 && weapon == _selectedWeapon) {
        // The selected weapon is used up, so the choice falls to the first selectable one, or to
        // null if there is none.
        SetSelectedWeapon(FirstSelectableWeapon());
    } else if (CanSelectWeapon(weapon)) {
        SetSelectedWeapon(weapon);
    }
}

Ref<WeaponData> Profile::FirstWeapon() const {
    return _data->firstWeapon;
}

std::vector<Ref<WeaponData>> Profile::AllWeapons() const {
    return _inventory.All<WeaponData>();
}

Ref<WeaponData> Profile::FirstSelectableWeapon() const {
    // The inventory's order decides here, not the weapon's strength.
    for (const Ref<WeaponData>& weapon : AllWeapons()) {
        if (CanSelectWeapon(weapon)) {
            return weapon;
        }
    }
    return nullptr;
}

Ref<WeaponData> Profile::BestWeaponOwned() const {
    return WeaponData::StrongestOwned(AllWeapons());
}

Ref<WeaponData> Profile::BestRifleOwned() const {
    return WeaponData::StrongestOwned(Rifles(AllWeapons()));
}

Ref<WeaponData> Profile::BestVantorOwned() const {
    std::vector<Ref<WeaponData>> rifles = Rifles(AllWeapons());
    // Narrower than BestRifleOwned: special rifles are dropped as well.
    std::erase_if(rifles, [](const WeaponData* weapon) { return weapon->IsSpecial(); });
    return WeaponData::StrongestOwned(rifles);
}

bool Profile::HasAnyRecommendedParam() const {
    const Ref<LevelData> level = App::SelectedLevel();
    if (!level || !_selectedWeapon) {
        return false;
    }
    return level->HasRecommendedWeaponCategory(_selectedWeapon->WeaponCategory()) ||
           !level->IsWeaponEnough(_selectedWeapon->UpgradedParams());
}

bool Profile::IsUpgradeRequired() const {
    // The level may be dereferenced because HasAnyRecommendedParam is true only when one is
    // selected. A block by tier counts even without a level, so this can be true together with
    // IsUpgradeRecommended.
    return (_selectedWeapon && _selectedWeapon->BlockedUseByTier()) ||
           (HasAnyRecommendedParam() && App::SelectedLevel()->RequirementsBlockProgress());
}

bool Profile::IsUpgradeRecommended() const {
    return HasAnyRecommendedParam() && !App::SelectedLevel()->RequirementsBlockProgress();
}

bool Profile::HasMadeAnyUpgrade() const {
    return std::ranges::any_of(AllWeapons(),
                               [](const auto& weapon) { return weapon->Owned() && weapon->TotalUpgrades() > 0; });
}

// A purchase may already be on an owned weapon, still wait among the store's orders, or belong to
// the gear. One hit in any of the three is enough.
bool Profile::HasBoughtAnyUpgradeWithDeliveryTime() const {
    const auto wasDelivered = [](const auto& weapon) {
        return weapon->Owned() && weapon->HasAnyUpgradeWithDeliveryTime();
    };
    const auto isDeliveredPart = [](const auto& order) {
        const Ref<UpgradableWeaponPart> part = order->Item().template As<UpgradableWeaponPart>();
        return part && part->DeliveryTime() != engine::TimeSpan::Zero();
    };
    // Gear upgrades come with a delivery time too. The gear is no part of the profile: its owner is found by what it
    // answers, as the feature stands above the save.
    const engine::Ref<PlayerGear> gear = AppAccess::BelowRoot<PlayerGear>{}();
    return std::ranges::any_of(AllWeapons(), wasDelivered) ||
           std::ranges::any_of(App::Store()->PendingOrders(), isDeliveredPart) ||
           (gear && gear->AnyOwnedGearUpgraded());
}

bool Profile::HasMoneyForLevel(const LevelData& level) const {
    // A weapon must be selected before this call; HasMoneyForSelectedLevel checks that first.
    WeaponData& weapon = *_selectedWeapon;
    // If even the fully upgraded weapon falls short, no sum of money helps, and nothing has been
    // altered yet.
    if (!level.IsWeaponEnough(weapon.MaxedParams())) {
        return false;
    }
    // SetUpgrades hands back the real upgrades and leaves a clone on the weapon, so the trial
    // purchases below change only the clone. The guard on the next line returns the real ones on
    // each way out, early returns and exceptions included.
    auto realLevels = weapon.SetUpgrades(weapon.Upgrades().Clone());
    const engine::Finally restore([&] { weapon.SetUpgrades(std::move(realLevels)); });

    const WeaponParams requirements = level.WeaponRequirements();
    int64_t total = 0;
    // Buys one step at a time until the weapon is enough or the money is used up. With 500 in hand
    // and steps of 200 and 400, the total goes to 200, then 600, the loop ends and the answer is
    // false.
    while (!level.IsWeaponEnough(weapon.UpgradedParams()) && total < SoftCurrency()) {
        const Ref<UpgradableWeaponPart> part = weapon.GetBestPartUpgrade(&requirements);
        if (!part || !part->NextUpgrade()) {
            return false;
        }
        // A step without a price in soft currency adds nothing to the total.
        total += part->SoftCurrencyCost().value_or(0);
        part->BuyApply(1);
    }
    return total < SoftCurrency();
}

bool Profile::HasMoneyForSelectedLevel() const {
    const Ref<LevelData> level = Regions().SelectedLevel();
    // The order matters: both null checks come before the call that dereferences the level and the
    // weapon.
    return level && _selectedWeapon && HasMoneyForLevel(*level);
}

}  // namespace quorrel::User
