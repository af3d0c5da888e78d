/*
 * Keeps the player's temporary items and their renewals up to date. OnCreate gathers the items,
 * OnStart hooks their events, and OnUpdate lets each test its own end. An item whose renewal check
 * is due restarts a single polling routine, which asks the purchase layer while any item is still
 * checking and then tells the items that the retries are over.
 */
#include "game/store/subscriptions/subscription_store.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/items/temporary_item_data.h"
#include "game/persistence/items/time_rechargeable_item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/store/iap/iap.h"

namespace quorrel::Game::Subscription {
namespace {

const engine::Registered<SubscriptionStore> registered;

}  // namespace

void SubscriptionStore::Describe(engine::Type<SubscriptionStore>& type) {
    type.Field("numberOfRenewalRetries", &SubscriptionStore::_numberOfRenewalRetries);
    type.Field("intervalBetweenRenewalRetries", &SubscriptionStore::_intervalBetweenRenewalRetries);
}

void SubscriptionStore::UpdateSubscription() {
    // The new routine has the whole budget again: by default 10 rounds of 30 game seconds, 300 at
    // most. A stopped one never reaches its closing EndedRenewalRetries calls, so its successor
    // makes them.
    _updateSubscriptionRoutine.Stop();
    _updateSubscriptionRoutine = Start(CheckRenewals(_numberOfRenewalRetries));
}

bool SubscriptionStore::AnyCheckingRenewal() const {
    return std::ranges::any_of(_temporaryItems, [](const auto& item) { return item && item->CheckingRenewal(); });
}

void SubscriptionStore::OnCreate() {
    _iap = Get<Iap>();
    // Both lists are filled once, and the handlers and the frame checks work on these lists alone.
    _temporaryItems = App::User()->Inventory().All<TemporaryItemData>();
    _rechargeableItems = App::User()->Inventory().All<TimeRechargeableItemData>();
}

void SubscriptionStore::OnStart() {
    for (const engine::Ref<TemporaryItemData>& item : _temporaryItems) {
        item->ExpirationChanged.Add(this, [this](TemporaryItemData&, bool /*valid*/) { OnExpirationChanged(); });
        item->RenewalCheckDue.Add(this, [this](TemporaryItemData&) { UpdateSubscription(); });
        // Setup follows the two handlers, so that an event it raises is heard.
        item->Setup();
    }
}

void SubscriptionStore::OnUpdate() {
    for (const engine::Ref<TemporaryItemData>& item : _temporaryItems) {
        if (item) {
            item->CheckSubscriptionEnded();
        }
    }
}

void SubscriptionStore::OnExpirationChanged() {
    // The setter clamps to the maximum, which the subscription has just raised or lowered.
    for (const engine::Ref<TimeRechargeableItemData>& item : _rechargeableItems) {
        if (item) {
            item->SetLongAmount(item->LongAmount());
        }
    }
}

engine::Routine SubscriptionStore::CheckRenewals(int budget) {
    while (budget > 0 && AnyCheckingRenewal()) {
        if (_iap) {
            _iap->UpdateSubscription();
        }
        // The wait gives a request time to take effect before AnyCheckingRenewal is asked again.
        // Without a purchase layer the rounds still run down, so the loop ends either way.
        co_await engine::Seconds(_intervalBetweenRenewalRetries);
        --budget;
    }
    // Reached when the budget is spent and also when no item is checking any more. All items are
    // told, including those that were not checking.
    for (const engine::Ref<TemporaryItemData>& item : _temporaryItems) {
        if (item) {
            item->EndedRenewalRetries();
        }
    }
}

}  // namespace quorrel::Game::Subscription
