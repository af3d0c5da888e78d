#pragma once

#include <algorithm>
#include <optional>

#include "engine/scene/component.h"
#include "game/persistence/items/item_data.h"
#include "game/store/packs/store_item_pack_data.h"

namespace quorrel {

/// What founding a clan costs, in hard currency.
class StoreClanCreatePackData : public StoreItemPackData {
public:
    static void Describe(engine::Type<StoreClanCreatePackData>& type);
};

/// An item that lets the owner of a clan rename it once, free of the edit's charge.
class ClanEditNameItemData : public ItemData {
public:
    static void Describe(engine::Type<ClanEditNameItemData>& type);
};

/// Sells the rename item. Its hard price is the authored one times a multiplier that is never below 1.
class ClanEditNamePackData : public StoreItemPackData {
public:
    static void Describe(engine::Type<ClanEditNamePackData>& type);

    /// The item of its first line; none without lines, or when that line holds another kind of item.
    engine::Ref<ClanEditNameItemData> EditNameItem() const;
    float Multiplier() const { return std::max(_multiplier, 1.0f); }
    void SetMultiplier(float multiplier);
    /// The authored price times the multiplier, cut toward zero.
    std::optional<int> HardCurrencyCost() const override;

    void Validate() const override;

private:
    float _multiplier = 1.0f;
};

/// Holds the clan's three store packs, on the clans view's object, and hands them to the store.
class ClanStoreItemsManager : public engine::Component {
public:
    static void Describe(engine::Type<ClanStoreItemsManager>& type);

    StoreItemPackData* CreateClanItemPack() const { return _createClanItemPack; }
    StoreItemPackData* UpdateClanItemPack() const { return _updateClanItemPack; }
    ClanEditNamePackData* EditClanNameItemPack() const { return _editClanNameItemPack; }

    /// Registers the creation, edit and rename packs with the store, in that order; one the store has already is
    /// left out, so that a second menus scene adds nothing.
    void Init();

private:
    engine::Ref<StoreItemPackData> _createClanItemPack;
    engine::Ref<StoreItemPackData> _updateClanItemPack;
    engine::Ref<ClanEditNamePackData> _editClanNameItemPack;
};

}  // namespace quorrel
