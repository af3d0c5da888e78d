#pragma once

#include "game/persistence/items/temporary_item_data.h"
#include "game/store/packs/store_item_pack_data.h"

namespace quorrel {

class SinglePlayerSubscriptionInteractor;

/// Sells a subscription: opening it gives its lines, and the expiry that a purchase or a renewal brings is applied to
/// its subscription item. A subscriber, renewing or not, cannot buy it again.
class SubscriptionStoreItemPackData : public StoreItemPackData {
public:
    static void Describe(engine::Type<SubscriptionStoreItemPackData>& type);

    void BuyApply(int quantity) override { Open(quantity); }
    bool CanBuyApply(int quantity) const override;
    /// A date before the item's present expiry changes nothing.
    void UpdateTime(engine::DateTime expiresAt) override;

    bool IsSubscriber() const { return _temporaryItem->IsSubscriber(); }
    const engine::Ref<TemporaryItemData>& Item() const { return _temporaryItem; }
    const std::string& BuyThanksTitle() const { return _buyThanksTitle.key; }
    const std::string& BuyThanksContent() const { return _buyThanksContent.key; }

private:
    engine::Ref<TemporaryItemData> _temporaryItem;
    widgets::TextKey _buyThanksTitle;
    widgets::TextKey _buyThanksContent;
};

/// The single-player subscription's pack, which sells the normal or the higher price by the player's test group.
class SinglePlayerSubscriptionStoreItemPackData : public SubscriptionStoreItemPackData {
public:
    static void Describe(engine::Type<SinglePlayerSubscriptionStoreItemPackData>& type);

protected:
    std::shared_ptr<const IapIdChooser> CreateIdChooser(const IapIdChooserFactory& factory) const override;
};

/// Chooses between the normal-price product of a subscription pack, the first whose id holds a "5", and the
/// higher-price one, the first whose id holds an "8". Both are found on first use and kept. A pack without an "8"
/// sells its normal price to both groups.
class SubscriptionIapIdChooser final : public IapIdChooser {
public:
    explicit SubscriptionIapIdChooser(engine::Ref<SinglePlayerSubscriptionInteractor> subscription)
        : _subscription(std::move(subscription)) {}

    IapDefinition* FindBestFitIap(BuyableInfo& info) const override;

private:
    mutable IapDefinition* _id5 = nullptr;
    mutable IapDefinition* _id8 = nullptr;
    mutable bool _searched = false;
    engine::Ref<SinglePlayerSubscriptionInteractor> _subscription;
};

}  // namespace quorrel
