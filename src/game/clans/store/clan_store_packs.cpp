/*
 * Prices the clan packs and puts them on sale. Validate makes sure that a rename pack leads with
 * the rename item, HardCurrencyCost scales the price of the base pack, and the manager's Init
 * registers its packs with the store, if there is one.
 */
#include "game/clans/store/clan_store_packs.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/store/store.h"

namespace quorrel {
namespace {

const engine::Registered<StoreClanCreatePackData, ClanEditNameItemData, ClanEditNamePackData, ClanStoreItemsManager>
    registered;

constexpr float LeastMultiplier = 1.0f;

}  // namespace

void ClanEditNamePackData::Describe(engine::Type<ClanEditNamePackData>& type) {
    type.Base<StoreItemPackData>();
    type.Field("multiplier", &ClanEditNamePackData::_multiplier);
}

engine::Ref<ClanEditNameItemData> ClanEditNamePackData::EditNameItem() const {
    return Items().empty() ? nullptr : Items().front().Item().As<ClanEditNameItemData>();
}

void ClanEditNamePackData::SetMultiplier(float multiplier) {
    // A multiplier of 0.5 is stored as 1. Multiplier() applies the same floor on reading, because
    // the described field can be filled without this setter.
    _multiplier = std::max(multiplier, LeastMultiplier);
}

std::optional<int> ClanEditNamePackData::HardCurrencyCost() const {
    const std::optional<int> price = StoreItemPackData::HardCurrencyCost();
    if (!price) {
        return std::nullopt;
    }
    const double scaled = std::trunc(static_cast<double>(*price) * Multiplier());
    // The clamp comes before the cast, since converting a double outside int's range is undefined.
    // A price of 99 at 1.5 gives 148.5, cut to 148; a negative product gives 0.
    return static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

void ClanEditNamePackData::Validate() const {
    StoreItemPackData::Validate();
    // Fails both for a pack without lines and for a first line with another kind of item.
    if (!EditNameItem()) {
        throw engine::Error("A clan rename pack's first line must hold the rename item");
    }
}

void StoreClanCreatePackData::Describe(engine::Type<StoreClanCreatePackData>& type) {
    type.Base<StoreItemPackData>();
}

void ClanEditNameItemData::Describe(engine::Type<ClanEditNameItemData>& type) {
    type.Base<ItemData>();
}

void ClanStoreItemsManager::Describe(engine::Type<ClanStoreItemsManager>& type) {
    type.Field("createClanItemPack", &ClanStoreItemsManager::_createClanItemPack).Required();
    type.Field("updateClanItemPack", &ClanStoreItemsManager::_updateClanItemPack).Required();
    type.Field("editClanNameItemPack", &ClanStoreItemsManager::_editClanNameItemPack).Required();
}

void ClanStoreItemsManager::Init() {
    const engine::Ref<Store> store = App::Store();
    if (!store) {
        return;
    }
    // The cast gives the three entries one pointer type, which the braced list needs.
    for (StoreItemPackData* pack :
         {CreateClanItemPack(), UpdateClanItemPack(), static_cast<StoreItemPackData*>(EditClanNameItemPack())}) {
        const auto registeredAlready = [pack](const engine::Ref<IBuyable>& item) {
            // Both sides are compared as IBuyable pointers, so the same object matches even if
            // that base lies at an offset within the pack.
            return item.Pointer() == static_cast<IBuyable*>(pack);
        };
        if (pack && std::ranges::none_of(store->Items(), registeredAlready)) {
            store->Register(static_cast<IBuyable*>(pack));
        }
    }
}

}  // namespace quorrel
