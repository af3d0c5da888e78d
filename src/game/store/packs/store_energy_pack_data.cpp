/*
 * Prices and applies a pack that fills up an energy item. The cost is 0 while the free-refill
 * limits hold; otherwise the base pack's price is scaled by how far the item's maximum stands
 * above its raw one.
 */
#include "game/store/packs/store_energy_pack_data.h"

#include "engine/base/scalar.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"

namespace quorrel {
namespace {

const engine::Registered<StoreEnergyPackData> registered;

// The limits are exclusive and must all hold: with the default of 10, a top normal level of 9
// still passes and 10 does not.
bool AreRefillsFree() {
    const auto config = Ovix::Modules::RemoteConfig::Get<StoreEnergyPackData::Config>("Energy");
    const RegionData& firstCity = *App::User()->Regions()[0];
    return App::User()->NumberOfEnergyRefills() < config->MaxFreeCount &&
           firstCity.NormalLevels().Top()->Number() < config->FreeUpToLevelNumber &&
           firstCity.SpecialLevels().Top()->Number() < config->FreeUpToSpecialLevelNumber;
}

}  // namespace

void StoreEnergyPackData::Config::Describe(engine::Type<Config>& type) {
    type.Field("FreeUpToLevelNumber", &Config::FreeUpToLevelNumber);
    type.Field("FreeUpToSpecialLevelNumber", &Config::FreeUpToSpecialLevelNumber);
    type.Field("MaxFreeCount", &Config::MaxFreeCount);
}

void StoreEnergyPackData::Describe(engine::Type<StoreEnergyPackData>& type) {
    type.Base<StoreItemPackData>();
    type.Field("allowFreeRefills", &StoreEnergyPackData::_allowFreeRefills);
    type.Field("energyItem", &StoreEnergyPackData::_energyItem).Required();
}

std::optional<int> StoreEnergyPackData::HardCurrencyCost() const {
    if (_allowFreeRefills && AreRefillsFree()) {
        return 0;
    }
    const std::optional<int> price = StoreItemPackData::HardCurrencyCost();
    // With a raw maximum of 5 raised to 10 the ratio is 2, and a price of 20 becomes 40. Integer
    // division would lose the fraction: 7 / 5 would give 1.
    const double boost =
        static_cast<double>(_energyItem->LongMaxQuantity()) / static_cast<double>(_energyItem->RawLongMaxQuantity());
    return price ? std::optional(engine::ToInt(*price * boost)) : std::nullopt;
}

// The refill happens once whatever the quantity, while the lines are given once per unit of it.
void StoreEnergyPackData::BuyApply(int quantity) {
    _energyItem->Refill();
    Open(quantity);
}

}  // namespace quorrel
