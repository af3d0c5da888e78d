#pragma once

#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"

namespace support {

/// One of the game's own weapons, by the name of its file.
quorrel::WeaponData& Weapon(const std::string& name);

/// Takes the player past the first missions, and gives them that weapon, which equips it.
quorrel::WeaponData& GiveWeapon(const std::string& name);

/// Makes the weapon sale, as a saved one would, that one weapon at that discount in percent.
void PutOnSale(const std::string& name, int discount);

/// Opens the cities up to that tier.
void ReachTier(int tier);

}  // namespace support
