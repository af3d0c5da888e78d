#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "game/campaign/rewards_data.h"
#include "game/persistence/items/time_rechargeable_item_data.h"
#include "game/persistence/profile/inventory.h"

namespace quorrel {
class StoreItemPackData;
class RegionData;
class WeaponData;
}  // namespace quorrel

namespace quorrel::User {

/// What it takes to pass one player level, and what passing it pays.
struct XPLevelInfo {
    static void Describe(engine::Type<XPLevelInfo>& type);

    int level = 0;
    int xpToNextLevel = 0;
    RewardsData::Info levelUpRewards;
};

/// The player levels that have no entry of their own, as curves over the level.
struct XPLevelInfoAuto {
    static void Describe(engine::Type<XPLevelInfoAuto>& type);

    XPLevelInfo operator[](int level) const;

    RewardsData::Info initialRewards;
    engine::Curve xpToNextLevelCurve;
    engine::Curve rewardsMultiplierCurve;
};

/// What every profile is built from. Data that would lose or confuse saved amounts, or stall levelling, is refused
/// when it loads.
struct ProfileData : engine::DataAsset {
    static void Describe(engine::Type<ProfileData>& type);

    XPLevelInfo GetXPLevelInfo(int level) const;
    /// A name that is no region is an `Error`.
    std::vector<engine::Ref<RegionData>> LoadRegions() const;

    void Validate() const override;

    std::vector<std::string> regionsDataName;  // in the order of the campaign
    Inventory::InventoryData inventoryData;
    engine::Ref<CurrencyItemData> softCurrencyData;
    engine::Ref<CurrencyItemData> hardCurrencyData;
    engine::Ref<CurrencyItemData> pvpCurrencyData;
    engine::Ref<CurrencyItemData> rankData;
    engine::Ref<GenericItemData> pvpWinStreak;
    engine::Ref<GenericItemData> arenaRespawnData;
    VantorUtils::TimeSpanWrapper timePerNextEnergy;  // for forecasts
    engine::Ref<TimeRechargeableItemData> energyItem;
    XPLevelInfoAuto xpLevelsAuto;
    std::vector<XPLevelInfo> xpLevels;
    int maxXPLevel = 1;
    engine::Ref<RewardsData> headshotReward;
    engine::Ref<ItemData> doNothingItem;
    std::vector<engine::Ref<StoreItemPackData>> storeItemPacks;
    /// The pack that skips a random mission.
    engine::Ref<StoreItemPackData> skip;
    engine::Ref<WeaponData> firstWeapon;
};

}  // namespace quorrel::User
