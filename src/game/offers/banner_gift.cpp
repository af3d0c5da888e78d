/*
 * Checks the item of a gift banner and hands it to the player, through the inventory or through
 * the store. `Give` makes both checks before it changes anything, then looks the id up in the
 * place that the action names.
 */
#include "game/offers/banner_gift.h"

#include "engine/base/log.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/store/buyable.h"
#include "game/store/store.h"

namespace quorrel {

using ActionType = RemoteOffer::ActionType;

bool BannerGift::IsGift(int action) {
    return action == static_cast<int>(ActionType::GiveItem) || action == static_cast<int>(ActionType::GivePack);
}

bool BannerGift::IsSound(const RemoteOffer::BannerItem& item) {
    // The range is written as a negated test so that a NaN discount, for which both comparisons
    // are false, is refused too.
    if (item.Amount < 1 || !(item.Discount >= 0 && item.Discount <= 1)) {
        engine::Log::Warning("Refused banner item {}: amount {}, discount {}", item.ID, item.Amount, item.Discount);
        return false;
    }
    return true;
}

void BannerGift::Give(int action, const RemoteOffer::BannerItem& item) {
    if (!IsGift(action) || !IsSound(item)) {
        return;
    }
    if (action == static_cast<int>(ActionType::GiveItem)) {
        if (const engine::Ref<ItemData> given = App::User()->Inventory().FindUniqueId(item.ID)) {
            given->SetLongAmount(given->LongAmount() + item.Amount);
        }
        return;
    }
    // A gear box, which the gear registers with the store, is such a pack too.
    if (const engine::Ref<IBuyable> pack = App::Store()->FindItemById(item.ID)) {
        pack->BuyApply(item.Amount);
        // The expiry follows the applied pack, and only when its text parses as a date.
        if (const std::optional<engine::DateTime> expiresAt = engine::TryParseDateTime(item.ExpirationDateString)) {
            pack->UpdateTime(*expiresAt);
        }
    }
}

}  // namespace quorrel
