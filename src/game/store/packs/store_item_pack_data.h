#pragma once

#include <algorithm>

#include "game/campaign/rewards_data.h"
#include "game/persistence/items/long_item_data.h"
#include "game/store/buyable.h"
#include "game/store/buyable_info.h"

namespace quorrel {

class IapIdChooserFactory;

/// Amounts of items that the store sells as one thing. Every kind of pack derives from it. A line without an item is
/// refused when the file loads.
class StoreItemPackData : public engine::DataAsset, public IBuyable, public ITitled {
public:
    /// One line of a pack.
    class PackItem {
    public:
        /// The level that a part of the item is set to.
        struct PackItemUpgrade {
            static void Describe(engine::Type<PackItemUpgrade>& type);

            std::string name;
            int level = 0;
        };

        static void Describe(engine::Type<PackItem>& type);

        const engine::Ref<LongItemData>& Item() const { return _item; }
        /// Soft currency grows with the player's progress.
        int64_t Amount() const;
        const std::vector<PackItemUpgrade>& Upgrades() const { return _upgrades; }
        void Give() const;

    private:
        engine::Ref<LongItemData> _item;
        int64_t _amount = 1;
        std::vector<PackItemUpgrade> _upgrades;
    };

    static void Describe(engine::Type<StoreItemPackData>& type);

    const std::vector<PackItem>& Items() const { return _items; }
    /// The first line whose item is a `T` or derives from it, or none.
    template <class T>
    const PackItem* GetFirstItemOfType() const {
        const auto found = std::ranges::find_if(_items, [](const PackItem& line) { return line.Item().As<T>(); });
        return found == _items.end() ? nullptr : &*found;
    }
    /// Of exactly that class.
    bool ContainsItemOfType(const std::type_info& type) const;
    int64_t SumOfItems(const LongItemData* item) const;
    int64_t TotalSoftCurrency() const;
    int64_t TotalHardCurrency() const;
    int64_t TotalPvpCurrency() const;
    RewardsData::Info TotalRewards() const;

    /// Whether every line fits, or with `allowPartialApply` at least one unit of each.
    bool CanOpen() const;
    void Open(int quantity);
    void SetIdChooser(const IapIdChooserFactory& factory) { _storeInfo.SetIapIdChooser(CreateIdChooser(factory)); }

    std::string Title() const override;
    std::string BuyableName() const override { return Name(); }
    std::string UniqueId() const override { return _uniqueId; }
    IapDefinition* IapId() override { return _storeInfo.IapId(); }
    std::vector<IapDefinition*> AllIapIds() override { return _storeInfo.AllIapIds(); }
    std::optional<int64_t> SoftCurrencyCost() const override { return _storeInfo.SoftCurrencyCost(); }
    std::optional<int> HardCurrencyCost() const override { return _storeInfo.HardCurrencyCost(); }
    std::optional<int> PVPCurrencyCost() const override { return _storeInfo.PVPCurrencyCost(); }
    Patent PatentRequired() const override { return _storeInfo.Patent(); }
    engine::TimeSpan DeliveryTime() const override { return _storeInfo.DeliveryTime(); }
    std::optional<int> SkipDeliveryCost() const override { return _storeInfo.SkipDeliveryCost(); }
    bool CanBuyApply(int /*quantity*/) const override { return CanOpen(); }
    void BuyApply(int quantity) override { Open(quantity); }

protected:
    virtual std::shared_ptr<const IapIdChooser> CreateIdChooser(const IapIdChooserFactory& factory) const;
    void OnEnable() override;
    void OnDisable() override;

private:
    widgets::TextKey _title;
    std::string _uniqueId;
    BuyableInfo _storeInfo;
    bool _allowPartialApply = false;
    std::vector<PackItem> _items;

    /// Listens to the items in the pack's stead, while it is enabled.
    std::unique_ptr<engine::Tracked> _listener;
};

/// Scales the soft currency of packs with the player's progress: `App::IapSoftCurrencyMultiplier()`.
class IapSoftCurrencyMultiplier {
public:
    /// 1 up to the fourth city, and doubling with each one after it.
    int64_t GetMultiplier() const;
};

}  // namespace quorrel
