/*
 * Turns the authored prices and products of one thing for sale into what the store asks for.
 * Prices pass through `IfSold`, which makes the stored "not sold" mark an empty optional, so
 * callers never see -1 as a price.
 */
#include "game/store/buyable_info.h"

#include "engine/scene/type.h"
#include "game/core/app_switches.h"

namespace quorrel {
namespace {

// Zero is still a price: -1 gives none, 0 gives 0 (free) and 250 gives 250.
template <class Price>
std::optional<Price> IfSold(Price price) {
    return price < 0 ? std::nullopt : std::optional(price);
}

}  // namespace

void BuyableInfo::Describe(engine::Type<BuyableInfo>& type) {
    type.Field("iapId", &BuyableInfo::_iapId);
    type.Field("abTestIds", &BuyableInfo::_abTestIds);
    type.Field("softCurrencyCost", &BuyableInfo::_softCurrencyCost);
    type.Field("ABInflationCost", &BuyableInfo::_ABInflationCost);
    type.Field("hardCurrencyCost", &BuyableInfo::_hardCurrencyCost);
    type.Field("pvpCurrencyCost", &BuyableInfo::_pvpCurrencyCost);
    type.Field("deliveryTime", &BuyableInfo::_deliveryTime);
    type.Field("skipDeliveryCost", &BuyableInfo::_skipDeliveryCost);
    type.Field("requiredPatent", &BuyableInfo::_requiredPatent);
}

// Without a main product the chooser is not asked, so variants alone do not put a thing on sale.
// The pointer leads into this object and must not outlive it.
IapDefinition* BuyableInfo::IapId() {
    if (!_iapId.HasValue()) {
        return nullptr;
    }
    return _iapIdChooser ? _iapIdChooser->FindBestFitIap(*this) : &_iapId;
}

std::vector<IapDefinition*> BuyableInfo::AllIapIds() {
    std::vector<IapDefinition*> all{&_iapId};
    // Taken by reference, since the address of a copy would dangle after the loop.
    for (IapDefinition& variant : _abTestIds) {
        all.push_back(&variant);
    }
    return all;
}

std::optional<int64_t> BuyableInfo::SoftCurrencyCost() const {
    // The switch picks one price with no fallback: with it on, a soft cost of 500 and an inflation
    // cost of -1 mean not sold.
    return IfSold(AppSwitches::HigherWorldInflation() ? _ABInflationCost : _softCurrencyCost);
}

std::optional<int> BuyableInfo::HardCurrencyCost() const {
    return IfSold(_hardCurrencyCost);
}

std::optional<int> BuyableInfo::PVPCurrencyCost() const {
    return IfSold(_pvpCurrencyCost);
}

std::optional<int> BuyableInfo::SkipDeliveryCost() const {
    return IfSold(_skipDeliveryCost);
}

}  // namespace quorrel
