/*
 * Sets up the item list, passes item changes on as inventory-wide events, and saves and loads the
 * items by unique id. The constructor resets the amounts and then starts watching; `Load` later
 * hands each saved entry to the item that it belongs to.
 */
#include "game/persistence/profile/inventory.h"

#include <algorithm>

#include "engine/scene/type.h"

namespace quorrel::User {

void Inventory::InventoryData::InitialItem::Describe(engine::Type<InitialItem>& type) {
    type.Field("item", &InitialItem::item).Required();
    type.Field("amount", &InitialItem::amount);
}

void Inventory::InventoryData::Describe(engine::Type<InventoryData>& type) {
    type.Field("items", &InventoryData::items);
    type.Field("initialItems", &InventoryData::initialItems);
}

Inventory::Inventory(const InventoryData& data) : _items(data.items) {
    for (const engine::Ref<ItemData>& item : _items) {
        // Items outlive a restart of the game, so they may still hold the amounts of the profile before.
        const auto initial =
            std::ranges::find_if(data.initialItems, [&](const auto& entry) { return entry.item == item; });
        // The first entry for an item counts, and an item with none starts at 0. Setting the
        // amount before `Watch` keeps this reset from being raised as `ItemAmountChanged`.
        item->SetAmount(initial == data.initialItems.end() ? 0 : initial->amount);
        Watch(*item);
    }
}

engine::Ref<ItemData> Inventory::FindUniqueId(std::string_view id) const {
    const auto found = std::ranges::find(_items, id, &ItemData::UniqueId);
    return found == _items.end() ? nullptr : *found;
}

SaveValue Inventory::Save(const SaveDocument& document) const {
    SaveObject items;
    for (const engine::Ref<ItemData>& item : _items) {
        // Keyed by id rather than by position, so reordering the authored list does not give one
        // item another's state.
        items.Set(item->UniqueId(), item->Save(document));
    }
    SaveObject object;
    object.Set(SaveTag::Items, std::move(items));
    return object;
}

void Inventory::Load(const SaveValue& value, const SaveDocument& document) {
    for (const auto& [id, saved] : value.AsObject()[SaveTag::Items].AsObject()) {
        if (const engine::Ref<ItemData> item = FindUniqueId(id)) {
            item->Load(saved, document);
        }
    }
}

void Inventory::Watch(ItemData& item) {
    // The lambda holds the item by reference, which `_items` keeps valid. Listeners are added
    // under `this`, so `Clear` silences them all at once.
    item.AmountChanged.Add(this, [this, &item](int from, int to) { ItemAmountChanged(item, from, to); });
    if (auto* upgradable = dynamic_cast<LongItemData::IUpgradable*>(&item)) {
        upgradable->Upgrades().Changed.Add(this, [this, &item](const std::string& part, int from, int to) {
            ItemUpgradeChanged(item, part, from, to);
        });
    }
}

}  // namespace quorrel::User
