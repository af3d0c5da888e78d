#pragma once

#include <limits>
#include <ranges>

#include "game/persistence/items/long_item_data.h"

namespace quorrel {

/// An item with 32-bit views, which are the low bits of the 64-bit values.
class ItemData : public LongItemData {
public:
    /// The old amount and the new one. It is raised before `LongAmountChanged`.
    engine::Event<int, int> AmountChanged;

    /// What a reward that gives nothing gives.
    static engine::Ref<ItemData> DoNothingItem();

    int Amount() const { return static_cast<int>(LongAmount()); }
    void SetAmount(int amount) { SetLongAmount(amount); }
    int MaxQuantity() const { return static_cast<int>(LongMaxQuantity()); }

protected:
    void OnLongAmountChanged(int64_t oldAmount, int64_t newAmount) override;
    virtual void OnAmountChanged(int oldAmount, int newAmount);
};

/// An item with an authored maximum.
class GenericItemData : public ItemData {
public:
    static void Describe(engine::Type<GenericItemData>& type);

    int64_t LongMaxQuantity() const override { return _maxQuantity; }

private:
    int _maxQuantity = std::numeric_limits<int>::max();
};

class CurrencyItemData : public ItemData {
public:
    static constexpr int64_t MaxAmount = 999'999'999'999'999'999;

    int64_t LongMaxQuantity() const override { return MaxAmount; }
};

namespace ItemDataExtensions {

/// A view of those items that the player has any of.
template <std::ranges::viewable_range Items>
auto Owned(Items&& items) {
    return std::views::filter(std::forward<Items>(items), [](const auto& item) { return item->Owned(); });
}

}  // namespace ItemDataExtensions
}  // namespace quorrel
