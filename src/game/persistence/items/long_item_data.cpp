/*
 * Holds an item's amount and moves it to and from the save. `Load` goes through `SetLongAmount`
 * like other writes, so a loaded amount is clamped and announced through `OnLongAmountChanged`
 * before the derived item reads its own keys.
 */
#include "game/persistence/items/long_item_data.h"

#include <algorithm>
#include <limits>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/utils/numbers.h"

namespace quorrel {

void LongItemData::Describe(engine::Type<LongItemData>& type) {
    type.Base<DataAsset>();
    type.Field("title", &LongItemData::_title).Required();
    type.Field("uniqueId", &LongItemData::_uniqueId).Required();
}

std::string LongItemData::Title() const {
    return widgets::Localization::Get(_title);
}

int64_t LongItemData::LongMaxQuantity() const {
    return std::numeric_limits<int64_t>::max();
}

void LongItemData::SetLongAmount(int64_t amount) {
    // The floor comes last, so the result is never below 0. With a maximum of 10, 15 becomes 10
    // and -3 becomes 0.
    amount = std::max<int64_t>(std::min(amount, LongMaxQuantity()), 0);
    if (amount != _longAmount) {
        // The new amount is stored before the call, so a handler that reads `LongAmount` already
        // sees it.
        OnLongAmountChanged(std::exchange(_longAmount, amount), amount);
    }
}

bool LongItemData::CanAdd(int64_t amount, int64_t* excess) const {
    // With 8 held of at most 10 the room is 2, so adding 5 gives false and an excess of 3.
    const int64_t room = LongMaxQuantity() - _longAmount;
    if (excess) {
        *excess = amount > room ? amount - room : 0;
    }
    return amount <= room;
}

SaveValue LongItemData::Save(const SaveDocument& document) const {
    SaveObject object;
    // A saved number is not exact beyond 2^53.
    object.Set(SaveTag::LongAmount, std::to_string(_longAmount));
    // Holds just the low 32 bits; `Load` reads it only when the `LongAmount` key is absent.
    object.Set(SaveTag::Amount, static_cast<int>(_longAmount));
    SaveTo(object, document);
    return object;
}

void LongItemData::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (!object.Has(SaveTag::LongAmount)) {
        SetLongAmount(object[SaveTag::Amount].AsInt());
    } else if (const std::string& text = object[SaveTag::LongAmount].AsString();
               engine::TryParseLong(text) || engine::TryParseDouble(text)) {
        SetLongAmount(VantorUtils::ToLong(text));
    } else {
        // Read as any number at all, it would give the player an amount that they never had.
        throw engine::Error("The saved amount of {} is \"{}\", which is no number", Name(), text);
    }
    LoadFrom(object, document);
}

void LongItemData::OnDisable() {
    // Written directly, not through the setter, so the reset raises no event.
    _longAmount = 0;
    LongAmountChanged.Clear();
}

void LongItemData::OnLongAmountChanged(int64_t oldAmount, int64_t newAmount) {
    LongAmountChanged(oldAmount, newAmount);
}

}  // namespace quorrel
