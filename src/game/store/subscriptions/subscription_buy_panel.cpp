/*
 * Passes a press of the buy button on to the neighbouring buy panel and reports the steps to
 * analytics; a successful purchase ends in OnBought, which subclasses can replace.
 */
#include "game/store/subscriptions/subscription_buy_panel.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/services/analytics/subscription_events.h"
#include "game/store/iap/iap_definition.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/ui/buy_panel.h"

namespace quorrel::Game::Subscription {
namespace {

const engine::Registered<SubscriptionBuyPanel> registered;
const engine::Registered<MultiplayerSubscriptionBuyPanel> registeredMultiplayer;

}  // namespace

void SubscriptionBuyPanel::Describe(engine::Type<SubscriptionBuyPanel>& type) {
    type.Method("PressedBuy", &SubscriptionBuyPanel::PressedBuy);
}

void MultiplayerSubscriptionBuyPanel::Describe(engine::Type<MultiplayerSubscriptionBuyPanel>& type) {
    type.Base<SubscriptionBuyPanel>();
}

void SubscriptionBuyPanel::OnCreate() {
    _buyPanel = Get<Menu::BuyPanel>();
}

void SubscriptionBuyPanel::PressedBuy() {
    if (!_buyPanel || !_buyPanel->Item()) {
        return;
    }
    const IapDefinition* id = _buyPanel->Item()->IapId();
    // The product is set before the click is logged, so it is in place when that event goes out;
    // an item without a purchase definition leaves it blank.
    Analytics::SetLastSubscriptionSKU(id ? id->Item(1) : "");
    Analytics::LogSubscriptionClick();
    const engine::Ref<SubscriptionBuyPanel> self(this);
    _buyPanel->BuyIap([self](BuyResult result) {
        if (self && IsSuccess(result)) {
            Analytics::LogSubscriptionAccepted();
            self->OnBought();
        }
    });
}

void SubscriptionBuyPanel::OnBought() {
    if (App::IsInGame()) {
        // ApplyLevelReward tests the subscription itself, so this pays only if the item is already
        // valid when the purchase callback runs.
        App::SinglePlayerSubscriptionInteractor()->ApplyLevelReward();
    }
}

}  // namespace quorrel::Game::Subscription
