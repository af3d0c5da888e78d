#pragma once

#include <string>
#include <vector>

#include "game/persistence/save/saveable.h"

namespace quorrel {

class StoreItemPackData;

namespace User {
class Profile;
}

/// The inventory items that the player has bought, one entry to a unit, in order. The profile owns it.
class BoughtItemsKeeper final : public ISaveable {
public:
    enum class SaveTag { BoughtItems = 0 };

    explicit BoughtItemsKeeper(User::Profile& user) : _user(user) {}

    void BoughtItem(std::string uniqueId) { _boughtItems.push_back(std::move(uniqueId)); }
    bool HasItemsToReturn() const { return !_boughtItems.empty(); }
    /// Takes one unit of the latest purchase away, and pays each of its present prices back.
    void ReturnLastItem();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    std::vector<std::string> _boughtItems;
    User::Profile& _user;
};

/// Takes a pack's currencies back, returning the latest purchases for as long as the player has too little.
class RefundGiver {
public:
    RefundGiver(BoughtItemsKeeper& itemsKeeper, User::Profile& user) : _itemsKeeper(itemsKeeper), _user(user) {}

    void Refund(const StoreItemPackData& pack);

private:
    BoughtItemsKeeper& _itemsKeeper;
    User::Profile& _user;
};

}  // namespace quorrel
