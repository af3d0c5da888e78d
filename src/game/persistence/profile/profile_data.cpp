/*
 * Describes the profile's data and level types to the engine, finds what a level takes and pays,
 * loads the campaign's regions and refuses inconsistent data. A level is looked up first among the
 * entries written by hand and then on the curves, and validation goes through the same lookup, so
 * it checks the numbers that levelling will use. The checks run in turn and the first failure
 * throws, so one load reports one problem.
 */
#include "game/persistence/profile/profile_data.h"

#include <algorithm>
#include <set>

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::User {
namespace {

const engine::Registered<ProfileData> registered;

// Two rules: ids are unique, and whatever the profile refers to directly is also in the
// inventory's list. With the ids "a", "b", "a" the insertion of the third fails, and the error
// names that item.
void ValidateItems(const ProfileData& data) {
    const std::vector<engine::Ref<ItemData>>& items = data.inventoryData.items;
    std::set<std::string> ids;
    for (const engine::Ref<ItemData>& item : items) {
        // In a save, a key that begins with "$" stands for an earlier key.
        if (item->UniqueId().starts_with('$') || !ids.insert(item->UniqueId()).second) {
            throw engine::Error("the id of {} is taken, or begins with \"$\"", item->Name());
        }
    }

    std::vector<ItemData*> saved{data.softCurrencyData, data.hardCurrencyData, data.pvpCurrencyData, data.rankData,
                                 data.pvpWinStreak,     data.arenaRespawnData, data.energyItem};
    for (const auto& initial : data.inventoryData.initialItems) {
        saved.push_back(initial.item);
    }
    for (const ItemData* item : saved) {
        // Compares pointers, not ids: another object with equal contents does not count as the
        // listed item.
        if (std::ranges::find(items, item, &engine::Ref<ItemData>::Pointer) == items.end()) {
            throw engine::Error("{} is not among the items, so it would not be saved", item->Name());
        }
    }
}

void ValidateLevels(const ProfileData& data) {
    // Comes first because the loop below would check nothing for 0, and because loading a profile
    // clamps its level between 1 and this maximum.
    if (data.maxXPLevel < 1) {
        throw engine::Error("maxXPLevel must be at least 1");
    }
    // The last level is included although it is never passed: its xpToNextLevel still caps the
    // experience held there. Entries beyond the maximum are not looked at.
    for (int level = 1; level <= data.maxXPLevel; ++level) {
        // The lookup takes the first match, so a second entry would be silently ignored.
        if (std::ranges::count(data.xpLevels, level, &XPLevelInfo::level) > 1) {
            throw engine::Error("level {} has two entries", level);
        }
        // Held experience is capped at xpToNextLevel - 1. A level that took 0 would put that cap
        // at -1, below the lower bound of 0.
        if (data.GetXPLevelInfo(level).xpToNextLevel < 1) {
            throw engine::Error("level {} takes no experience to pass", level);
        }
    }
}

}  // namespace

void XPLevelInfo::Describe(engine::Type<XPLevelInfo>& type) {
    type.Field("level", &XPLevelInfo::level);
    type.Field("xpToNextLevel", &XPLevelInfo::xpToNextLevel);
    type.Field("levelUpRewards", &XPLevelInfo::levelUpRewards);
}

void XPLevelInfoAuto::Describe(engine::Type<XPLevelInfoAuto>& type) {
    type.Field("initialRewards", &XPLevelInfoAuto::initialRewards);
    type.Field("xpToNextLevelCurve", &XPLevelInfoAuto::xpToNextLevelCurve);
    type.Field("rewardsMultiplierCurve", &XPLevelInfoAuto::rewardsMultiplierCurve);
}

// Experience is rounded down, so 149.9 on the curve becomes 149, and 0.9 becomes 0, which
// validation refuses. Rewards scale from initialRewards, not from the level before.
XPLevelInfo XPLevelInfoAuto::operator[](int level) const {
    const auto at = static_cast<float>(level);
    return {level, engine::FloorToInt(xpToNextLevelCurve.Evaluate(at)),
            initialRewards * rewardsMultiplierCurve.Evaluate(at)};
}

void ProfileData::Describe(engine::Type<ProfileData>& type) {
    type.Base<DataAsset>();
    type.Field("regionsDataName", &ProfileData::regionsDataName).Required();
    type.Field("inventoryData", &ProfileData::inventoryData);
    type.Field("softCurrencyData", &ProfileData::softCurrencyData).Required();
    type.Field("hardCurrencyData", &ProfileData::hardCurrencyData).Required();
    type.Field("pvpCurrencyData", &ProfileData::pvpCurrencyData).Required();
    type.Field("rankData", &ProfileData::rankData).Required();
    type.Field("pvpWinStreak", &ProfileData::pvpWinStreak).Required();
    type.Field("arenaRespawnData", &ProfileData::arenaRespawnData).Required();
    type.Field("timePerNextEnergy", &ProfileData::timePerNextEnergy);
    type.Field("energyItem", &ProfileData::energyItem).Required();
    type.Field("xpLevelsAuto", &ProfileData::xpLevelsAuto);
    type.Field("xpLevels", &ProfileData::xpLevels);
    type.Field("maxXPLevel", &ProfileData::maxXPLevel);
    type.Field("headshotReward", &ProfileData::headshotReward).Required();
    type.Field("doNothingItem", &ProfileData::doNothingItem).Required();
    type.Field("storeItemPacks", &ProfileData::storeItemPacks);
    type.Field("skip", &ProfileData::skip).Required();
    type.Field("firstWeapon", &ProfileData::firstWeapon).Required();
}

// An entry replaces the curves as a whole: a field left at its default there is not filled in from
// them. With entries for levels 1 and 5, level 4 comes from the curves.
XPLevelInfo ProfileData::GetXPLevelInfo(int level) const {
    const auto entry = std::ranges::find(xpLevels, level, &XPLevelInfo::level);
    return entry == xpLevels.end() ? xpLevelsAuto[level] : *entry;
}

std::vector<engine::Ref<RegionData>> ProfileData::LoadRegions() const {
    std::vector<engine::Ref<RegionData>> regions;
    for (const std::string& name : regionsDataName) {
        regions.push_back(engine::Assets::Load<RegionData>("RegionsData/" + name));
    }
    return regions;
}

void ProfileData::Validate() const {
    ValidateItems(*this);
    ValidateLevels(*this);
    // The same duration is held in two places, and a forecast made from one must agree with the
    // other.
    if (energyItem->TimePerItem() != engine::TimeSpan(timePerNextEnergy)) {
        throw engine::Error("timePerNextEnergy differs from the timePerItem of {}", energyItem->Name());
    }
}

}  // namespace quorrel::User
