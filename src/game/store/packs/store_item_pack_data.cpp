/*
 * Turns the lines of a pack into amounts, totals and gifts. PackItem::Amount is the one place
 * where soft currency is scaled, and the totals, the room check and Give all go through it, so
 * what is displayed, tested and given agree. While enabled, the pack also relays changes of its
 * items as BuyApplyChanged, so that listeners can ask again whether it can be bought.
 */
#include "game/store/packs/store_item_pack_data.h"

#include "engine/base/scalar.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/store/currency.h"
#include "game/store/pricing/pricing_test.h"

namespace quorrel {
namespace {

using PackItem = StoreItemPackData::PackItem;

// The first tier that is doubled, not the last one that is not.
constexpr int DoubleCurrencyTierThreshold = 5;

const engine::Registered<StoreItemPackData> registered;

float SoftCurrencyFactor(ABTestHex pricingGroup) {
    switch (pricingGroup) {
        case ABTestHex::D:
            return 0.8f;
        case ABTestHex::E:
            return 0.6f;
        default:
            return 1.0f;
    }
}

}  // namespace

void PackItem::PackItemUpgrade::Describe(engine::Type<PackItemUpgrade>& type) {
    type.Field("name", &PackItemUpgrade::name).Required();
    type.Field("level", &PackItemUpgrade::level);
}

void PackItem::Describe(engine::Type<PackItem>& type) {
    type.Field("item", &PackItem::_item).Required();
    type.Field("amount", &PackItem::_amount);
    type.Field("upgrades", &PackItem::_upgrades);
}

// Soft currency is scaled by pricing group and progress: a line of 1000 in group D with a
// multiplier of 2 gives 0.8 * 2 * 1000 = 1600. Other items keep the amount as written.
int64_t PackItem::Amount() const {
    if (_item != App::User()->SoftCurrencyData()) {
        return _amount;
    }
    const auto multiplier = static_cast<float>(App::IapSoftCurrencyMultiplier().GetMultiplier());
    const float factor = SoftCurrencyFactor(App::IAPPricingGroup()) * multiplier;
    return engine::ToLong(engine::Round(factor * static_cast<float>(_amount)));
}

// Currencies go through the wallet, other items have the amount added to what they hold. Upgrade
// levels are set rather than added, so giving the same line twice leaves them at the same level.
void PackItem::Give() const {
    if (const std::optional<StoreCurrency> currency = Wallet::CurrencyOf(*_item)) {
        Wallet::Add(*currency, Amount());
    } else {
        _item->SetLongAmount(_item->LongAmount() + Amount());
    }
    if (const auto upgradable = _item.As<LongItemData::IUpgradable>()) {
        for (const PackItemUpgrade& upgrade : _upgrades) {
            upgradable->Upgrades().SetLevel(upgrade.name, upgrade.level);
        }
    }
}

void StoreItemPackData::Describe(engine::Type<StoreItemPackData>& type) {
    type.Base<engine::DataAsset>();
    type.Field("title", &StoreItemPackData::_title).Required();
    type.Field("uniqueId", &StoreItemPackData::_uniqueId).Required();
    type.Field("storeInfo", &StoreItemPackData::_storeInfo);
    type.Field("allowPartialApply", &StoreItemPackData::_allowPartialApply);
    type.Field("items", &StoreItemPackData::_items);
}

// Compares the dynamic class of the item, so a derived class does not match, unlike in
// GetFirstItemOfType.
bool StoreItemPackData::ContainsItemOfType(const std::type_info& type) const {
    return std::ranges::any_of(_items, [&](const PackItem& line) {
        const LongItemData& item = *line.Item();
        return typeid(item) == type;
    });
}

// Several lines of the same item add up, and an item that the pack lacks gives 0.
int64_t StoreItemPackData::SumOfItems(const LongItemData* item) const {
    int64_t sum = 0;
    for (const PackItem& line : _items) {
        sum += line.Item() == item ? line.Amount() : 0;
    }
    return sum;
}

int64_t StoreItemPackData::TotalSoftCurrency() const {
    return SumOfItems(App::User()->SoftCurrencyData());
}

int64_t StoreItemPackData::TotalHardCurrency() const {
    return SumOfItems(App::User()->HardCurrencyData());
}

int64_t StoreItemPackData::TotalPvpCurrency() const {
    return SumOfItems(App::User()->PVPCurrencyData());
}

RewardsData::Info StoreItemPackData::TotalRewards() const {
    return {TotalSoftCurrency(), 0, static_cast<int>(TotalHardCurrency()), static_cast<int>(TotalPvpCurrency()), 0, 0};
}

// A pack without lines passes. The check covers a single opening, since no quantity reaches it.
bool StoreItemPackData::CanOpen() const {
    return std::ranges::all_of(
        _items, [this](const PackItem& line) { return line.Item()->CanAdd(_allowPartialApply ? 1 : line.Amount()); });
}

void StoreItemPackData::Open(int quantity) {
    for (int opened = 0; opened < quantity; ++opened) {
        std::ranges::for_each(_items, &PackItem::Give);
    }
}

std::string StoreItemPackData::Title() const {
    return widgets::Localization::Get(_title.key);
}

std::shared_ptr<const IapIdChooser> StoreItemPackData::CreateIdChooser(const IapIdChooserFactory& factory) const {
    return factory.CreatePricingTestIdChooser();
}

void StoreItemPackData::OnEnable() {
    _listener = std::make_unique<engine::Tracked>();
    // Generic parameters let one lambda serve both events, whatever arguments they carry.
    const auto relay = [this](auto&...) { BuyApplyChanged(); };
    for (const PackItem& line : _items) {
        line.Item()->LongAmountChanged.Add(_listener.get(), relay);
        if (const auto upgradable = line.Item().As<LongItemData::IUpgradable>()) {
            upgradable->Upgrades().Changed.Add(_listener.get(), relay);
        }
    }
}

// Clearing BuyApplyChanged drops the handlers of others too, so they must subscribe again once the
// pack is enabled anew.
void StoreItemPackData::OnDisable() {
    _listener.reset();
    BuyApplyChanged.Clear();
}

// Tier 4 and below shift by 0 and give 1, tier 5 gives 2, tier 6 gives 4. The max keeps the shift
// from going negative, which would be undefined.
int64_t IapSoftCurrencyMultiplier::GetMultiplier() const {
    const int tier = App::User()->CurrentProgressTier();
    return int64_t{1} << std::max(0, tier - DoubleCurrencyTierThreshold + 1);
}

}  // namespace quorrel
