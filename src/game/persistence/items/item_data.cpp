/*
 * Derives the 32-bit change notice from the 64-bit one, so a class that overrides
 * `OnAmountChanged` runs before the handlers of either event.
 */
#include "game/persistence/items/item_data.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"

namespace quorrel {

const engine::Registered<ItemData, GenericItemData, CurrencyItemData> registered;

engine::Ref<ItemData> ItemData::DoNothingItem() {
    return App::User()->DoNothingItem();
}

void ItemData::OnLongAmountChanged(int64_t oldAmount, int64_t newAmount) {
    // Only the low 32 bits pass: an amount of 4294967297 (2^32 + 1) is reported as 1.
    OnAmountChanged(static_cast<int>(oldAmount), static_cast<int>(newAmount));
    LongItemData::OnLongAmountChanged(oldAmount, newAmount);
}

void ItemData::OnAmountChanged(int oldAmount, int newAmount) {
    AmountChanged(oldAmount, newAmount);
}

void GenericItemData::Describe(engine::Type<GenericItemData>& type) {
    type.Base<ItemData>();
    type.Field("maxQuantity", &GenericItemData::_maxQuantity);
}

}  // namespace quorrel
