#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/persistence/items/item_data.h"

namespace quorrel::User {

/// Every item of the game, owned or not, in authored order. The profile owns it; the items themselves are assets.
/// In a save, an id that no item has is ignored, and an item with no entry keeps its initial amount.
class Inventory : public engine::Tracked, public ISaveable {
public:
    enum class SaveTag { Items = 0 };

    struct InventoryData {
        struct InitialItem {
            static void Describe(engine::Type<InitialItem>& type);

            engine::Ref<ItemData> item;
            int amount = 0;
        };

        static void Describe(engine::Type<InventoryData>& type);

        std::vector<engine::Ref<ItemData>> items;
        std::vector<InitialItem> initialItems;
    };

    /// Gives every item the amount that a new player has.
    explicit Inventory(const InventoryData& data);
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    /// The item, its old amount and its new one.
    engine::Event<ItemData&, int, int> ItemAmountChanged;
    /// The item, the part, its old level and its new one.
    engine::Event<ItemData&, const std::string&, int, int> ItemUpgradeChanged;

    /// From now on the inventory hears of no item.
    void Clear() { Expire(); }

    int Count() const { return static_cast<int>(_items.size()); }
    const engine::Ref<ItemData>& operator[](int index) const { return _items.at(index); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    bool Contains(const ItemData* item) const { return std::ranges::find(_items, item) != _items.end(); }
    /// None if no item has the id.
    engine::Ref<ItemData> FindUniqueId(std::string_view id) const;

    /// The items of a class or interface.
    template <class T>
    std::vector<engine::Ref<T>> All() const {
        std::vector<engine::Ref<T>> found;
        for (const engine::Ref<ItemData>& item : _items) {
            if (const engine::Ref<T> match = item.As<T>()) {
                found.push_back(match);
            }
        }
        return found;
    }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void Watch(ItemData& item);

    std::vector<engine::Ref<ItemData>> _items;
};

}  // namespace quorrel::User
