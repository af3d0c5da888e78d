/*
 * Decides what an opened mod box gives and keeps the result for display. BuyApply draws once for
 * the weapon; if that gives nothing, it fills the award list with mods and passes them on to the
 * manager. The weapon flag and the award list describe the latest opening only, and both are set
 * before BoughtModPack is raised, so its listeners can read them.
 */
#include "game/gear/mods/store_mod_pack_data.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_analytics.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/tournament/tournament_manager.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Player::Mods {
namespace {

const engine::Registered<StoreModPackData> registered;

/// Boxes are sold only while the tournaments that they serve are offered.
bool TournamentsOffered() {
    const engine::Ref<TournamentManager> tournaments = App::TournamentManager();
    return tournaments && tournaments->CanShow();
}

}  // namespace

void StoreModPackData::Describe(engine::Type<StoreModPackData>& type) {
    type.Base<StoreItemPackData>();
    type.Field("boxDescriptionKey", &StoreModPackData::_boxDescriptionKey).Required();
    type.Field("logAnalytics", &StoreModPackData::_logAnalytics);
    type.Field("boxIconName", &StoreModPackData::_boxIconName);
    type.Field("amount", &StoreModPackData::_amount);
    type.Field("minModLevel", &StoreModPackData::_minModLevel);
    type.Field("maxModLevel", &StoreModPackData::_maxModLevel);
    type.Field("percentWeaponDropChance", &StoreModPackData::_percentWeaponDropChance);
    type.Field("modList", &StoreModPackData::_modList).Required();
}

void StoreModPackLists::Describe(engine::Type<StoreModPackLists>& type) {
    type.Field("firstModPack", &StoreModPackLists::_firstModPack);
    type.Field("modStorePackList", &StoreModPackLists::_modStorePackList);
    type.Field("packStorePackList", &StoreModPackLists::_packStorePackList);
}

engine::Ref<WeaponData> StoreModPackData::BoxWeapon() const {
    const PackItem* line = GetFirstItemOfType<WeaponData>();
    return line ? line->Item().As<WeaponData>() : nullptr;
}

engine::Ref<WeaponData> StoreModPackData::GatchaWeapon() const {
    return Items().empty() ? nullptr : Items().front().Item().As<WeaponData>();
}

// The references point at items that the box owns, and the next opening destroys those.
std::vector<engine::Ref<ModItem>> StoreModPackData::AwardedMods() const {
    std::vector<engine::Ref<ModItem>> awarded;
    for (const std::unique_ptr<ModItem>& item : _awardedMods) {
        awarded.emplace_back(item.get());
    }
    return awarded;
}

std::string StoreModPackData::BoxDescription() const {
    // Upper case is applied after formatting, so it reaches the inserted text as well. The text's
    // arguments are the amount, the lowest level and the highest level, in that order.
    return engine::ToUpper(widgets::Localization::Format(_boxDescriptionKey, _amount, _minModLevel, _maxModLevel));
}

void StoreModPackData::SetCustomWeaponChance(float percent) {
    // A value of 150 is kept as 100. It takes effect only while the custom chance is switched on.
    _customWeaponChance = std::clamp(percent, 0.0f, 100.0f);
}

bool StoreModPackData::CanBuyApply(int quantity) const {
    if (!TournamentsOffered()) {
        return false;
    }
    const engine::Ref<WeaponData> weapon = BoxWeapon();
    // Without a weapon, or with one already owned, the box can give only mods, so nothing more is
    // asked. While the weapon can still drop, its own check decides.
    if (!weapon || weapon->LongAmount() != 0) {
        return true;
    }
    return weapon->CanBuyApply(quantity);
}

void StoreModPackData::BuyApply(int quantity) {
    const engine::Ref<ModManager> manager = App::ModManager();
    const engine::Ref<WeaponData> weapon = BoxWeapon();
    // The draw comes last, so it is made only for a weapon that the player lacks. The chance is in
    // percent: 0.5 becomes 0.005, about one opening in 200.
    if (weapon && weapon->LongAmount() == 0 && engine::Random::Value() <= WeaponDropChance() / 100) {
        _gotWeapon = true;
        // Removes the mods of an earlier opening, which would otherwise be shown beside the
        // weapon.
        _awardedMods.clear();
        weapon->BuyApply(quantity);
        BoughtModPack(*this);
        Analytics::ModAnalytics::LogOpenGatchaBox(*this);
        return;
    }
    _gotWeapon = false;
    _awardedMods.clear();
    if (!manager) {
        return;
    }
    // Counts on Range leaving out its upper end: levels 1 to 20 are passed as 1 and 21. Each call
    // draws anew, so the mods of one box can differ in level.
    const auto level = [this] { return engine::Random::Range(_minModLevel, _maxModLevel + 1); };
    if (_amount > 1) {
        // Can give fewer mods than the amount: asking for five from a list of three gives three.
        for (const engine::Ref<ModData>& info : manager->PickMultipleRandMods(_modList, _amount)) {
            _awardedMods.push_back(std::make_unique<ModItem>(*info, level(), 1));
        }
        manager->AddOwnedModList(AwardedMods());
    } else if (const engine::Ref<ModData> info = manager->PickRandomModData(_modList)) {
        _awardedMods.push_back(std::make_unique<ModItem>(*info, level(), 1));
        // Passes on the level kept in the award, since a second draw could make the shown mod
        // differ from the owned one.
        manager->AddOwnedMod(*info, _awardedMods.back()->CurrentLevel());
    }
    BoughtModPack(*this);
    Analytics::ModAnalytics::LogOpenGatchaBox(*this);
}

void StoreModPackData::SetModPackUiIcon(widgets::Picture& picture) const {
    if (const engine::Ref<Player::Mods::ModManager> manager = App::ModManager()) {
        manager->ShowBundleTexture(_boxIconName, picture);
    }
}

}  // namespace quorrel::Player::Mods
