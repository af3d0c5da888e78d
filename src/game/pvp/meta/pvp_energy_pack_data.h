#pragma once

#include "game/store/packs/store_energy_pack_data.h"

namespace quorrel {

/// A pack of the arena's energy: nothing more than an energy pack, told apart from the campaign's and the tournament's.
class PvpEnergyPackData : public StoreEnergyPackData {
public:
    static void Describe(engine::Type<PvpEnergyPackData>& type);
};

}  // namespace quorrel
