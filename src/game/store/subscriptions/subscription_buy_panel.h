#pragma once

#include "engine/scene/component.h"

namespace quorrel::Menu {
class BuyPanel;
}

namespace quorrel::Game::Subscription {

/// Put beside the buy panel of a subscription's offer: pressing buy pays with real money and reports the click and the
/// purchase to analytics. Bought during a repeated mission, the campaign's subscription pays that mission's bonus at
/// once.
class SubscriptionBuyPanel : public engine::Component {
public:
    static void Describe(engine::Type<SubscriptionBuyPanel>& type);

    /// Ignored without a panel or an item.
    void PressedBuy();

protected:
    virtual void OnBought();

private:
    void OnCreate() override;

    engine::Ref<Menu::BuyPanel> _buyPanel;
};

/// The same for the multiplayer subscription, which pays no mission bonus.
class MultiplayerSubscriptionBuyPanel : public SubscriptionBuyPanel {
public:
    static void Describe(engine::Type<MultiplayerSubscriptionBuyPanel>& type);

protected:
    void OnBought() override {}
};

}  // namespace quorrel::Game::Subscription
