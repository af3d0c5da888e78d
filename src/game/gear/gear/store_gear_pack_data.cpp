/*
 * Implements the gear box's purchase: the gear manager draws one unowned piece from the box's
 * list, and that piece is then granted and remembered as the award.
 */
#include "game/gear/gear/store_gear_pack_data.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"

namespace quorrel {
namespace {

const engine::Registered<StoreGearPackData> registered;

}  // namespace

void StoreGearPackData::Describe(engine::Type<StoreGearPackData>& type) {
    type.Base<StoreItemPackData>();
    type.Field("gearGatchaList", &StoreGearPackData::_gearGatchaList);
}

engine::Ref<Player::Gear::GearData> StoreGearPackData::PickRandomGear(
    const std::vector<engine::Ref<Player::Gear::GearData>>& list) const {
    const engine::Ref<Player::Gear::GearManager> manager = App::GearManager();
    return manager ? manager->PickRandomGear(list) : nullptr;
}

bool StoreGearPackData::CanBuyApply(int /*quantity*/) const {
    // An amount below 1 means not owned, so one such piece keeps the box on sale; empty references
    // and an empty list do not.
    return std::ranges::any_of(_gearGatchaList, [](const auto& gear) { return gear && gear->Amount() < 1; });
}

void StoreGearPackData::BuyApply(int quantity) {
    // Assigned before the check, so a failed draw also clears the previous award.
    _awardedGear = PickRandomGear(_gearGatchaList);
    if (!_awardedGear) {
        engine::Log::Warning("The gear box {} has nothing left to give", Name());
        return;
    }
    _awardedGear->BuyApply(quantity);
}

}  // namespace quorrel
