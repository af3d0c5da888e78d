/*
 * Registers the arena's energy pack as a scene type that takes its described fields from
 * StoreEnergyPackData.
 */
#include "game/pvp/meta/pvp_energy_pack_data.h"

#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<PvpEnergyPackData> registered;

}  // namespace

void PvpEnergyPackData::Describe(engine::Type<PvpEnergyPackData>& type) {
    type.Base<StoreEnergyPackData>();
}

}  // namespace quorrel
