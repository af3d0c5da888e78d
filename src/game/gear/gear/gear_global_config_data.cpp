/*
 * Turns a tier and a level into an upgrade's price, its delivery time and its rating gain. Price
 * and delivery multiply per-tier numbers, which come from the asset, by per-level tables fixed in
 * the code; the rating gain uses the per-tier numbers alone. The calculations change no state, so
 * they can run in any order once the asset's fields are filled.
 */
#include "game/gear/gear/gear_global_config_data.h"

#include <array>

#include "engine/base/json.h"
#include "engine/base/scalar.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<GearGlobalConfigData> registered;

/// By level, from 1: the cost factor and the delivery in seconds.
constexpr std::array<float, GearGlobalConfigData::TableLevels> CostFactors{
    10200,   12420,   20070,   21660,   35040,   48060,   77000,   113475,  156300,  215625,  275500,  342900,
    432525,  531295,  685010,  837000,  965325,  1159455, 1375950, 1645650, 1862925, 2112525, 2415700, 2767160,
    3279210, 3849025, 4521900, 5447680, 6439815, 7268100, 7960400, 8639555, 9118140, 9612090, 10122230};
constexpr std::array<float, GearGlobalConfigData::TableLevels> DeliverySeconds{
    60,     600,    1200,   3600,   11400,  24900,  43200,  54600,  77700,  97200,  116700, 147000,
    165300, 183600, 216000, 237600, 244800, 259500, 287700, 297600, 319800, 345600, 383100, 453600,
    486000, 531000, 555300, 594000, 623100, 664200, 673800, 731700, 808800, 921000, 1149000};

/// The cost is shown in thirds of the tuned value.
constexpr float CostDivisor = 3.0f;

// Levels count from 1 and the tables from 0, so callers subtract 1 after this check: level 1 reads
// entry 0 and level 35 entry 34.
bool InTable(int level) {
    return level >= 1 && level <= GearGlobalConfigData::TableLevels;
}

engine::Json ToArray(const std::vector<float>& values) {
    engine::Json array = engine::Json::Array();
    for (const float value : values) {
        array.Add(value);
    }
    return array;
}

}  // namespace

void GearGlobalConfigData::Describe(engine::Type<GearGlobalConfigData>& type) {
    type.Base<DataAsset>();
    type.Field("globalTierCostMult", &GearGlobalConfigData::_globalTierCostMult);
    type.Field("globalDeliveryMult", &GearGlobalConfigData::_globalDeliveryMult);
    type.Field("globalLevelFactor", &GearGlobalConfigData::_globalLevelFactor);
    type.Field("globalBaseRawUpgrade", &GearGlobalConfigData::_globalBaseRawUpgrade);
    type.Field("referenceToVantorRation", &GearGlobalConfigData::_referenceToVantorRation);
}

float GearGlobalConfigData::At(const std::vector<float>& values, int tier) {
    return tier >= 0 && tier < static_cast<int>(values.size()) ? values[static_cast<size_t>(tier)] : 0.0f;
}

// With a ratio, tier factor and gear multiplier of 1, level 1 costs 10200 / 3 = 3400. A level
// outside the table leaves out only the level factor, and a tier outside the array makes the whole
// cost 0.
int GearGlobalConfigData::GetGearUpgradeCost(int upgradeLevel, int gearTier, float gearMultiplier) const {
    float multiplier = _referenceToVantorRation * At(_globalTierCostMult, gearTier) * gearMultiplier;
    if (InTable(upgradeLevel)) {
        multiplier *= CostFactors[static_cast<size_t>(upgradeLevel - 1)];
    }
    return static_cast<int>(engine::Round(multiplier / CostDivisor));
}

// With a tier multiplier of 2, level 1 takes 2 * 60 = 120 seconds; a level outside the table gives
// the bare multiplier, here 2.
int GearGlobalConfigData::GetGearUpgradeDeliveryTime(int upgradeLevel, int gearTier) const {
    const float multiplier = At(_globalDeliveryMult, gearTier);
    if (InTable(upgradeLevel)) {
        return static_cast<int>(engine::Round(multiplier * DeliverySeconds[static_cast<size_t>(upgradeLevel - 1)]));
    }
    return static_cast<int>(engine::Round(multiplier));
}

// Each level adds `factor` more than the one before: base 10 and factor 2 give 10 + 12 + 14 = 36
// at level 3. Level 0 or less gives 0, and `TableLevels` does not limit the sum.
float GearGlobalConfigData::GetUpgradeValueForLevel(int tier, int level) const {
    const float factor = At(_globalLevelFactor, tier);
    const float base = At(_globalBaseRawUpgrade, tier);
    float value = 0.0f;
    for (int step = 0; step < level; ++step) {
        value += base + factor * static_cast<float>(step);
    }
    return value;
}

std::string GearGlobalConfigData::ToJson() const {
    engine::Json json = engine::Json::Object();
    json.Set("global_level_factor", ToArray(_globalLevelFactor));
    json.Set("global_base_raw_upgrade", ToArray(_globalBaseRawUpgrade));
    return json.Dump();
}

}  // namespace quorrel
