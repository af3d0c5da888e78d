/*
 * Connects the profile to the store: it registers what the inventory and the item packs offer,
 * then listens for purchases to keep its own counts. Both kinds of goods are registered before the
 * purchase handler is added.
 */
#include "game/persistence/profile/profile.h"
#include "game/persistence/profile/profile_data.h"
#include "game/store/packs/store_energy_pack_data.h"
#include "game/store/store.h"

namespace quorrel::User {

using engine::Ref;

void Profile::JoinStore(Store& store, const IapIdChooserFactory& choosers) {
    for (const Ref<IBuyableSequence>& item : _inventory.All<IBuyableSequence>()) {
        for (const Ref<IBuyable>& buyable : item->Buyables()) {
            store.Register(buyable);
        }
    }
    for (const Ref<StoreItemPackData>& pack : _data->storeItemPacks) {
        store.Register(pack);
        pack->SetIdChooser(choosers);
    }
    store.ItemBought.Add(this, [this](IBuyable& item, int quantity, Store::Currency) { OnItemBought(item, quantity); });
}

const std::vector<Ref<StoreItemPackData>>& Profile::StoreItemPacks() const {
    return _data->storeItemPacks;
}

Ref<StoreItemPackData> Profile::SkipData() const {
    return _data->skip;
}

// An energy pack counts once per purchase whatever the quantity, while a LongItemData is recorded
// once per unit: buying 3 adds 1 refill or 3 records. Other goods leave no trace here.
void Profile::OnItemBought(IBuyable& item, int quantity) {
    if (dynamic_cast<StoreEnergyPackData*>(&item) != nullptr) {
        ++_numberOfEnergyRefills;
    } else if (dynamic_cast<LongItemData*>(&item) != nullptr) {
        for (int unit = 0; unit < quantity; ++unit) {
            _boughtItemsKeeper.BoughtItem(item.UniqueId());
        }
    }
}

}  // namespace quorrel::User
