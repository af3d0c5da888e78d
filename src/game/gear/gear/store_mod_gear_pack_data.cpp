/*
 * Opens a store box that gives one kind of prize: a weapon, else a piece of gear, else mods.
 * BuyApply drives the opening, taking its candidates from GatchaWeapon, PickRandomGear and the mod
 * manager, and leaves the result in the pack's own fields. The purchase event is raised last on
 * each path, so its listeners read a finished result. The gear and mod managers are looked up at
 * the moment of use, and without one its kind of prize is skipped.
 */
#include "game/gear/gear/store_mod_gear_pack_data.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<StoreModGearPackData> registered;

}  // namespace

void StoreModGearPackData::Describe(engine::Type<StoreModGearPackData>& type) {
    type.Base<StoreItemPackData>();
    type.Field("boxDescriptionKey", &StoreModGearPackData::_boxDescriptionKey).Required();
    type.Field("boxIconName", &StoreModGearPackData::_boxIconName);
    type.Field("percentWeaponDropChance", &StoreModGearPackData::_percentWeaponDropChance);
    type.Field("useWeaponCustomChance", &StoreModGearPackData::_useWeaponCustomChance);
    // Stands in for percentWeaponDropChance only while useWeaponCustomChance is set: with 10
    // there, 35 here and the flag on, WeaponDropChance gives 35.
    type.Field("customWeaponChance", &StoreModGearPackData::_customWeaponChance);
    type.Field("percentGearDropChance", &StoreModGearPackData::_percentGearDropChance);
    type.Field("gearList", &StoreModGearPackData::_gearList);
    type.Field("useGearCustomChance", &StoreModGearPackData::_useGearCustomChance);
    type.Field("customGearChance", &StoreModGearPackData::_customGearChance);
    type.Field("modAmount", &StoreModGearPackData::_modAmount);
    type.Field("minModLevel", &StoreModGearPackData::_minModLevel);
    type.Field("maxModLevel", &StoreModGearPackData::_maxModLevel);
    type.Field("modList", &StoreModGearPackData::_modList).Required();
}

bool StoreModGearPackData::CanBuyApply(int /*quantity*/) const {
    return Edition::Current().tournaments;
}

engine::Ref<WeaponData> StoreModGearPackData::GatchaWeapon() const {
    const PackItem* line = GetFirstItemOfType<WeaponData>();
    // Null here makes BuyApply go on to the gear without a roll.
    return line ? line->Item().As<WeaponData>() : nullptr;
}

engine::Ref<Player::Gear::GearData> StoreModGearPackData::PickRandomGear(
    const std::vector<engine::Ref<Player::Gear::GearData>>& list) const {
    const engine::Ref<Player::Gear::GearManager> manager = App::GearManager();
    return manager ? manager->PickRandomGear(list) : nullptr;
}

// Hands out references to items that the pack itself owns through _awardedMods. The next opening
// that gets as far as the mods clears that list, while one that ends in a weapon or gear leaves it
// as it was.
std::vector<engine::Ref<Player::Mods::ModItem>> StoreModGearPackData::AwardedMods() const {
    std::vector<engine::Ref<Player::Mods::ModItem>> awarded;
    for (const auto& item : _awardedMods) {
        awarded.emplace_back(item.get());
    }
    return awarded;
}

std::string StoreModGearPackData::BoxDescription() const {
    // With the default fields the numbers put into the text are 1, 1 and 20, in that order.
    return engine::ToUpper(widgets::Localization::Format(_boxDescriptionKey, _modAmount, _minModLevel, _maxModLevel));
}

void StoreModGearPackData::SetCustomWeaponChance(float percent) {
    _customWeaponChance = std::clamp(percent, 0.0f, 100.0f);
}

void StoreModGearPackData::SetCustomGearChance(float percent) {
    _customGearChance = std::clamp(percent, 0.0f, 100.0f);
}

void StoreModGearPackData::BuyApply(int quantity) {
    _gotWeapon = false;
    const engine::Ref<WeaponData> weapon = GatchaWeapon();
    // A weapon already owned fails before the roll. The chance is in per cent and the draw is
    // compared as a fraction: 25 becomes 0.25, so a draw of 0.2 wins.
    if (weapon && weapon->LongAmount() <= 0 && engine::Random::Value() <= WeaponDropChance() / 100) {
        _gotWeapon = true;
        weapon->BuyApply(quantity);
        BoughtModGearPack(*this);
        return;
    }
    _gotGear = false;
    // One unowned piece is enough to allow the roll. Null entries do not count, and an empty or
    // fully owned list goes straight to the mods.
    if (std::ranges::any_of(_gearList, [](const auto& gear) { return gear && gear->Amount() < 1; }) &&
        engine::Random::Value() <= GearDropChance() / 100) {
        // A won roll can still end without gear, when there is no manager or it picks none; the
        // box then falls through to the mods.
        if (const engine::Ref<Player::Gear::GearData> gear = PickRandomGear(_gearList)) {
            _gotGear = true;
            _awardedGear = gear;
            gear->BuyApply(quantity);
            BoughtModGearPack(*this);
            return;
        }
    }
    _awardedMods.clear();
    const engine::Ref<Player::Mods::ModManager> mods = App::ModManager();
    if (mods) {
        // Called anew for each mod, so the mods of one box can differ in level.
        const auto level = [this] { return engine::Random::Range(_minModLevel, _maxModLevel + 1); };
        if (_modAmount > 1) {
            for (const engine::Ref<Player::Mods::ModData>& info : mods->PickMultipleRandMods(_modList, _modAmount)) {
                _awardedMods.push_back(std::make_unique<Player::Mods::ModItem>(*info, level(), 1));
            }
            mods->AddOwnedModList(AwardedMods());
        } else if (const engine::Ref<Player::Mods::ModData> info = mods->PickRandomModData(_modList)) {
            _awardedMods.push_back(std::make_unique<Player::Mods::ModItem>(*info, level(), 1));
            // The level is read back from the stored item, because a second call of level() would
            // roll again and the mod shown could differ from the one owned.
            mods->AddOwnedMod(*info, _awardedMods.back()->CurrentLevel());
        }
    }
    BoughtModGearPack(*this);
}

void StoreModGearPackData::SetModPackUiIcon(widgets::Picture& picture) const {
    if (const engine::Ref<Player::Mods::ModManager> manager = App::ModManager()) {
        manager->ShowBundleTexture(_boxIconName, picture);
    }
}

}  // namespace quorrel
