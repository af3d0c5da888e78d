/*
 * Builds the list of real-money products and answers questions about it. Init turns the
 * definitions into one ProductInfo per store id, announces them and then starts the in-house
 * module with the same ids. Later lookups go from a store id to its definition through FindId, or
 * from a definition and quantity to its info through GetProductInfo.
 */
#include "game/store/iap/iap.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/publisher/zantho_manager.h"

namespace quorrel {

const engine::Registered<Iap> registered;

void Iap::Describe(engine::Type<Iap>& type) {
    type.Field("buyResponseTimeoutOut", &Iap::_buyResponseTimeoutOut);
}

void Iap::Init(std::vector<Id*> ids) {
    _iapIds = std::move(ids);
    std::vector<std::string> storeIds;
    // All definitions get their provider before the first event, so a handler may ask any of them
    // for its product info.
    for (Id* id : _iapIds) {
        id->SetProductInfoProvider(*this);
    }
    for (Id* id : _iapIds) {
        for (const std::string& storeId : id->GetProductsIds()) {
            storeIds.push_back(storeId);
            // The name is copied as the title, so SetName has to come before Init. Adding the next
            // entry can move the list, so a handler must not keep the reference it is given.
            _productInfos.push_back({storeId, id->Name(), "No Description", "USD"});
            ProductInfoReceived(*id, _productInfos.back());
        }
    }
    ProductListReceived();
    StartInHouseModule(storeIds);
}

Iap::Id* Iap::FindId(std::string_view storeId) const {
    const auto found = std::ranges::find_if(_iapIds, [&](const Id* id) { return id->ExtractQuantity(storeId) > 0; });
    return found == _iapIds.end() ? nullptr : *found;
}

const Iap::ProductInfo* Iap::GetProductInfo(const Id& id, int quantity) const {
    const auto found = std::ranges::find(_productInfos, id.Item(quantity), &ProductInfo::productId);
    return found == _productInfos.end() ? nullptr : &*found;
}

std::string Iap::GetPrice(const std::string& storeId) const {
    // With a valid publisher the price is the definition's own tier as text, so tier 6 gives "6";
    // otherwise the billing module is asked.
    if (!ZanthoManager::IsValid()) {
        return Ovix::Modules::Iap::GetItemPrice(storeId);
    }
    const Id* id = FindId(storeId);
    return id != nullptr ? id->SimulatedPrice() : "";
}

void Iap::AndroidCheckPaymentLossOrder(const std::string& storeId) {
    // Each product id that a definition lists is a transaction, though two definitions list the same; a transaction
    // made from a product id is for the first definition that lists it.
    for (const Id* id : _iapIds) {
        for (const std::string& listed : id->GetProductsIds()) {
            if (listed == storeId) {
                TransactionSucceeded(Transaction::Create(FindId(storeId)));
            }
        }
    }
}

}  // namespace quorrel
