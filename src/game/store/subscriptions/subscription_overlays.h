#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/services/analytics/subscription_events.h"

namespace quorrel {

/// Shows a store card's overlays, such as "subscribed", while the player holds the subscription that it sells.
class SubscriptionStoreCardAvailabilityChecker : public engine::Component {
public:
    enum class SubscriptionTypeCheck { SinglePlayer = 0, Multiplayer = 1 };

    static void Describe(engine::Type<SubscriptionStoreCardAvailabilityChecker>& type);

    void SubscriptionStateChanged();

private:
    void OnCreate() override;
    void OnEnable() override { SubscriptionStateChanged(); }
    void OnStart() override { SubscriptionStateChanged(); }
    void OnDestroy() override;

    SubscriptionTypeCheck _subscriptionType = SubscriptionTypeCheck::SinglePlayer;
    std::vector<engine::Ref<engine::SceneObject>> _disabledOverlayList;
};

/// Tells analytics which subscription a screen offers, and from where it was opened, before the offer shows.
class SubscriptionAnalyticsHelper : public engine::Component {
public:
    static void Describe(engine::Type<SubscriptionAnalyticsHelper>& type);

    Analytics::SubscriptionType Type() const { return _type; }
    void SetSource(Analytics::SubscriptionSource source) { _source = source; }
    void UpdateAnalyticsInfo();

private:
    Analytics::SubscriptionType _type = Analytics::SubscriptionType::NotSpecified;
    Analytics::SubscriptionSource _source = Analytics::SubscriptionSource::NotSpecified;
};

/// Logs that an offer was shown when its object appears, and that it was declined when it goes without a purchase.
/// A subscriber's offer logs neither.
class SubscriptionAnalyticsEventTrigger : public engine::Component {
public:
    static void Describe(engine::Type<SubscriptionAnalyticsEventTrigger>& type);

    void SetHasSubscribed() { _hasSubscribed = true; }
    bool MustLogEvent() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<SubscriptionAnalyticsHelper> _subscriptionAnalytics;
    bool _hasSubscribed = false;
};

/// Shows its object, such as a weekly price, exactly when the subscription's remote "ShowWeeklyPrice" is as authored.
class DisableObjectBasedOnSubscriptionConfig : public engine::Component {
public:
    static void Describe(engine::Type<DisableObjectBasedOnSubscriptionConfig>& type);

private:
    void OnEnable() override;

    bool _singlePlayer = true;
    bool _showOnShowPrice = true;
};

}  // namespace quorrel
