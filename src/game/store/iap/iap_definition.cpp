/*
 * Maps a product and a quantity to the store id of the running platform, and back again. Item and
 * GetProductsIds build ids from the platform's entry, ExtractQuantity reverses them by position,
 * and Iap relies on that to find the definition behind a store id. Product infos are not held here
 * but fetched from the Iap set as provider.
 */
#include "game/store/iap/iap_definition.h"

#include <algorithm>

#include "engine/base/encoding.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/store/iap/iap.h"
#include "game/store/store.h"

namespace quorrel {

std::string IapProductInfo::Price() const {
    return App::Store()->GetPrice(productId);
}

void IapDefinition::PlatformId::Describe(engine::Type<PlatformId>& type) {
    type.Field("platform", &PlatformId::platform);
    type.Field("id", &PlatformId::id).Required();
    type.Field("quantities", &PlatformId::quantities);
}

void IapDefinition::Describe(engine::Type<IapDefinition>& type) {
    type.Field("defaultId", &IapDefinition::_defaultId);
    type.Field("consumable", &IapDefinition::_consumable);
    type.Field("subscription", &IapDefinition::_subscription);
    type.Field("hasFreeTrial", &IapDefinition::_hasFreeTrial);
    type.Field("expectedPriceTier", &IapDefinition::_expectedPriceTier);
    type.Field("baseIapPrice", &IapDefinition::_baseIapPrice);
    type.Field("platformIds", &IapDefinition::_platformIds);
}

std::string IapDefinition::Item(int quantity) const {
    const PlatformId* entry = CurrentPlatformId();
    if (entry == nullptr) {
        return _defaultId;
    }
    if (entry->quantities.empty()) {
        return entry->id;
    }
    // With the pattern "pack{0}" and quantities 5 and 10, Item(10) gives "pack10", while the
    // unlisted 7 gives the bare "pack".
    const bool listed = std::ranges::find(entry->quantities, quantity) != entry->quantities.end();
    return engine::Replace(entry->id, "{0}", listed ? std::to_string(quantity) : "");
}

std::vector<std::string> IapDefinition::GetProductsIds() const {
    const PlatformId* entry = CurrentPlatformId();
    if (entry == nullptr || entry->quantities.empty()) {
        return {Item(1)};
    }
    // The bare id always comes first, followed by one id per quantity in the order of the list.
    // ExtractQuantity depends on this order.
    std::vector<std::string> ids{engine::Replace(entry->id, "{0}", "")};
    for (const int quantity : entry->quantities) {
        ids.push_back(Item(quantity));
    }
    return ids;
}

int IapDefinition::ExtractQuantity(std::string_view storeId) const {
    const std::vector<std::string> ids = GetProductsIds();
    const auto found = std::ranges::find(ids, storeId);
    if (found == ids.end()) {
        return 0;
    }
    // The bare id counts as 1; the others sit one place after their quantity. For "pack", "pack5",
    // "pack10", the last is at position 2 and reads quantities[1], which is 10. An entry surely
    // exists here, since without one the list has a single id.
    return found == ids.begin() ? 1 : CurrentPlatformId()->quantities[found - ids.begin() - 1];
}

const IapProductInfo* IapDefinition::GetProductInfo(int quantity) const {
    return _productInfoProvider ? _productInfoProvider->GetProductInfo(*this, quantity) : nullptr;
}

void IapDefinition::SetProductInfoProvider(Iap& provider) {
    _productInfoProvider = &provider;
}

const IapDefinition::PlatformId* IapDefinition::CurrentPlatformId() const {
    const auto found = std::ranges::find(_platformIds, engine::Device().platform, &PlatformId::platform);
    return found == _platformIds.end() ? nullptr : &*found;
}

IapTransaction IapTransaction::Create(IapDefinition* id, int quantity) {
    IapTransaction transaction;
    transaction.id = id;
    transaction.quantity = quantity;
    // Two transactions for the same product get different keys, so the purchase history can tell
    // them apart.
    transaction.transactionId = engine::NewGuid();
    return transaction;
}

}  // namespace quorrel
