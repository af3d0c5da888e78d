/*
 * Decides when a subscription pack can be bought, passes a new expiry on to its temporary item,
 * and picks the product that the single-player pack sells. That pack gets its chooser from the
 * factory, which gives it the single-player interactor. The chooser searches the products once but
 * asks for the price group on each call.
 */
#include "game/store/subscriptions/subscription_store_item_pack_data.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/pricing/pricing_test.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"

namespace quorrel {
namespace {

const engine::Registered<SubscriptionStoreItemPackData> registered;
const engine::Registered<SinglePlayerSubscriptionStoreItemPackData> registeredSinglePlayer;

// The digit may stand anywhere in the id, and the order of the list decides: of "pass15" and
// "pass5", a search for '5' gives the first. Returns null when no id holds it.
IapDefinition* FirstContaining(const std::vector<IapDefinition*>& ids, char digit) {
    const auto found = std::ranges::find_if(
        ids, [digit](const IapDefinition* id) { return id->Item(1).find(digit) != std::string::npos; });
    return found == ids.end() ? nullptr : *found;
}

}  // namespace

void SubscriptionStoreItemPackData::Describe(engine::Type<SubscriptionStoreItemPackData>& type) {
    type.Base<StoreItemPackData>();
    type.Field("temporaryItem", &SubscriptionStoreItemPackData::_temporaryItem).Required();
    type.Field("buyThanksTitle", &SubscriptionStoreItemPackData::_buyThanksTitle);
    type.Field("buyThanksContent", &SubscriptionStoreItemPackData::_buyThanksContent);
}

bool SubscriptionStoreItemPackData::CanBuyApply(int /*quantity*/) const {
    return CanOpen() && App::Instance() && !IsSubscriber();
}

void SubscriptionStoreItemPackData::UpdateTime(engine::DateTime expiresAt) {
    const std::string productId = IapId() ? IapId()->Item(1) : "";
    engine::Log::Info("Update time called on: {}\nExpires at: {} {}", productId, VantorUtils::Serialize(expiresAt),
                      expiresAt < App::DateTime().UtcNow());
    // The id is set while the item still holds its former expiry, so at this point the new date
    // can still be told from the old one.
    _temporaryItem->SetIapId(expiresAt, productId);
    _temporaryItem->SetExpiresAt(expiresAt);
}

void SinglePlayerSubscriptionStoreItemPackData::Describe(
    engine::Type<SinglePlayerSubscriptionStoreItemPackData>& type) {
    type.Base<SubscriptionStoreItemPackData>();
}

std::shared_ptr<const IapIdChooser> SinglePlayerSubscriptionStoreItemPackData::CreateIdChooser(
    const IapIdChooserFactory& factory) const {
    return factory.CreateSubscriptionIdChooser();
}

std::shared_ptr<const IapIdChooser> IapIdChooserFactory::CreateSubscriptionIdChooser() const {
    return std::make_shared<SubscriptionIapIdChooser>(App::SinglePlayerSubscriptionInteractor());
}

IapDefinition* SubscriptionIapIdChooser::FindBestFitIap(BuyableInfo& info) const {
    // The exchange lets the search run on the first call only. A chooser must therefore serve a
    // single pack, since another one's info would get the first pack's products.
    if (!std::exchange(_searched, true)) {
        const std::vector<IapDefinition*> ids = info.AllIapIds();
        _id5 = FirstContaining(ids, '5');
        // Without a '5' the first product stands for the normal price. An empty list leaves both
        // null, and the result is null too.
        if (!_id5 && !ids.empty()) {
            _id5 = ids.front();
        }
        _id8 = FirstContaining(ids, '8');
    }
    // Asked each time, so a change of group takes effect without a new search. With "pass5" and
    // "pass8", the higher group gets "pass8" and the other "pass5".
    const bool higher = _subscription && _subscription->IsAbTestHigherPrice();
    return higher && _id8 ? _id8 : _id5;
}

}  // namespace quorrel
