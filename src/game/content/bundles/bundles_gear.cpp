/*
 * Looks the equipment bundles up afresh at each call, without remembering the group.
 */
#include "game/content/bundles/bundles.h"
#include "game/gear/gear/gear_manager.h"

namespace quorrel {

BundleGroup Bundles::GetEquipmentBundle() const {
    return GetBundlesByName(Player::Gear::GearManager::BundleName);
}

}  // namespace quorrel
