#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {
class Iap;
class TemporaryItemData;
class TimeRechargeableItemData;
}  // namespace quorrel

namespace quorrel::Game::Subscription {

/// Watches every subscription of the player's inventory from the application root (`App::SubscriptionStore()`):
/// it lets each notice its own lapse every frame, asks the purchase layer a few times whether a lapsed one was renewed,
/// and clamps the energies again whenever a subscription starts or ends, since a subscriber holds more.
class SubscriptionStore : public engine::Component {
public:
    static void Describe(engine::Type<SubscriptionStore>& type);

    /// Starts the renewal checks afresh, stopping those under way.
    void UpdateSubscription();
    bool AnyCheckingRenewal() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void OnExpirationChanged();
    engine::Routine CheckRenewals(int budget);

    int _numberOfRenewalRetries = 10;
    float _intervalBetweenRenewalRetries = 30;  // game seconds
    std::vector<engine::Ref<TemporaryItemData>> _temporaryItems;
    std::vector<engine::Ref<TimeRechargeableItemData>> _rechargeableItems;
    engine::Ref<Iap> _iap;
    engine::RoutineHandle _updateSubscriptionRoutine;
};

}  // namespace quorrel::Game::Subscription
