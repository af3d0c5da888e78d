/*
 * Takes a pack's contents back from the player, first undoing item purchases if the balances are
 * too small. `RefundGiver` checks the balances and calls `BoughtItemsKeeper` for one unit at a
 * time until they suffice or its list is empty. That list is saved with the game, so purchases of
 * earlier sessions can be returned too.
 */
#include "game/store/refunds.h"

#include "game/persistence/profile/profile.h"
#include "game/store/currency.h"
#include "game/store/packs/store_item_pack_data.h"

namespace quorrel {

void BoughtItemsKeeper::ReturnLastItem() {
    if (!HasItemsToReturn()) {
        return;
    }
    const engine::Ref<ItemData> item = _user.Inventory().FindUniqueId(_boughtItems.back());
    _boughtItems.erase(std::ranges::find(_boughtItems, _boughtItems.back()));
    const engine::Ref<IBuyable> buyable = item.As<IBuyable>();
    // The entry is already erased, so one that cannot be paid back still shortens the list, and
    // the loop in `Refund` comes to its end.
    if (!buyable) {
        return;
    }
    item->SetAmount(item->Amount() - 1);
    for (const StoreCurrency currency : {StoreCurrency::Soft, StoreCurrency::Hard, StoreCurrency::PVP}) {
        // A currency in which the item has no price adds 0.
        Wallet::Add(currency, Wallet::Price(*buyable, currency).value_or(0));
    }
}

SaveValue BoughtItemsKeeper::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::BoughtItems, SaveArray({_boughtItems.begin(), _boughtItems.end()}));
    return object;
}

void BoughtItemsKeeper::Load(const SaveValue& value, const SaveDocument&) {
    for (const SaveValue& id : value.AsObject()[SaveTag::BoughtItems].AsArray()) {
        // Values that are not strings are skipped.
        if (id.IsString()) {
            BoughtItem(id.AsString());
        }
    }
}

void RefundGiver::Refund(const StoreItemPackData& pack) {
    const auto canPayBack = [&] {
        return _user.SoftCurrency() >= pack.TotalSoftCurrency() && _user.HardCurrency() >= pack.TotalHardCurrency() &&
               _user.PVPCurrency() >= pack.TotalPvpCurrency();
    };
    // All three balances must cover the pack. With 300 soft against a pack of 500, and items that
    // cost 150 soft each, two returns bring 600 and the loop stops.
    while (!canPayBack() && _itemsKeeper.HasItemsToReturn()) {
        _itemsKeeper.ReturnLastItem();
    }
    _user.ReturnReward(pack.TotalRewards());
}

}  // namespace quorrel
