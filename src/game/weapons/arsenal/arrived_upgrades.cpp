/*
 * Looks through the store's pending orders for one that is ready and whose weapon the caller
 * accepts, and stops at the first.
 */
#include "game/weapons/arsenal/arrived_upgrades.h"

#include <algorithm>

#include "game/core/app.h"
#include "game/store/store.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

bool HasArrivedUpgrade(const std::function<bool(const WeaponData&)>& isWanted) {
    return std::ranges::any_of(App::Store()->PendingOrders(), [&](const auto& order) {
        const engine::Ref<UpgradableWeaponPart> part = order->Item().template As<UpgradableWeaponPart>();
        // The part is null for an order of another kind, so it is tested first.
        return part && order->IsReady() && isWanted(*part->WeaponData());
    });
}

}  // namespace quorrel
