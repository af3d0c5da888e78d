/*
 * Small components that make store screens follow the state of the two subscriptions. The card
 * checker listens to an interactor's OnChanged and switches its overlays; the event trigger
 * reports an offer's appearance and refusal as its object is enabled and disabled. The trigger
 * depends on a SubscriptionAnalyticsHelper, which names the subscription on offer and hands type
 * and source to analytics before the first event. The last component compares a remote price
 * setting with an authored flag.
 */
#include "game/store/subscriptions/subscription_overlays.h"

#include "engine/base/enums.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/services/config/remote_config.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"

namespace quorrel {
namespace {

const engine::Registered<SubscriptionStoreCardAvailabilityChecker> registeredChecker;
const engine::Registered<SubscriptionAnalyticsHelper> registeredHelper;
const engine::Registered<SubscriptionAnalyticsEventTrigger> registeredTrigger;
const engine::Registered<DisableObjectBasedOnSubscriptionConfig> registeredSwitch;

bool IsSubscriber(SubscriptionStoreCardAvailabilityChecker::SubscriptionTypeCheck type) {
    using enum SubscriptionStoreCardAvailabilityChecker::SubscriptionTypeCheck;
    if (type == Multiplayer) {
        const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> subscription =
            App::MultiplayerSubscriptionInteractor();
        // A missing interactor counts as not subscribed, so callers need no test of their own.
        return subscription && subscription->IsSubscriber();
    }
    const engine::Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor();
    return subscription && subscription->IsSubscriber();
}

}  // namespace

void SubscriptionStoreCardAvailabilityChecker::Describe(engine::Type<SubscriptionStoreCardAvailabilityChecker>& type) {
    type.Field("subscriptionType", &SubscriptionStoreCardAvailabilityChecker::_subscriptionType);
    type.Field("disabledOverlayList", &SubscriptionStoreCardAvailabilityChecker::_disabledOverlayList);
}

void SubscriptionStoreCardAvailabilityChecker::SubscriptionStateChanged() {
    const bool subscribed = IsSubscriber(_subscriptionType);
    for (const engine::Ref<engine::SceneObject>& overlay : _disabledOverlayList) {
        if (overlay) {
            // Despite the list's name, its objects are active while the player subscribes and
            // inactive otherwise. Empty entries are skipped.
            overlay->SetActive(subscribed);
        }
    }
}

// The subscription to the event lasts from creation to destruction, so a change also reaches a
// card that is disabled at the time. The handler is not called here; OnEnable and OnStart bring
// the overlays up to date.
void SubscriptionStoreCardAvailabilityChecker::OnCreate() {
    if (!App::Instance()) {
        return;
    }
    if (_subscriptionType == SubscriptionTypeCheck::SinglePlayer) {
        App::SinglePlayerSubscriptionInteractor()->OnChanged.Add(
            this, &SubscriptionStoreCardAvailabilityChecker::SubscriptionStateChanged);
    } else if (const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> multiplayer =
                   App::MultiplayerSubscriptionInteractor()) {
        multiplayer->OnChanged.Add(this, &SubscriptionStoreCardAvailabilityChecker::SubscriptionStateChanged);
    }
}

void SubscriptionStoreCardAvailabilityChecker::OnDestroy() {
    // Removes itself from both events without looking at the type, so this needs no change if
    // OnCreate picks its event differently.
    if (App::Instance()) {
        if (const engine::Ref<SinglePlayerSubscriptionInteractor> subscription =
                App::SinglePlayerSubscriptionInteractor()) {
            subscription->OnChanged.RemoveAll(this);
        }
        if (const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> multiplayer =
                App::MultiplayerSubscriptionInteractor()) {
            multiplayer->OnChanged.RemoveAll(this);
        }
    }
}

void SubscriptionAnalyticsHelper::Describe(engine::Type<SubscriptionAnalyticsHelper>& type) {
    type.Field("type", &SubscriptionAnalyticsHelper::_type);
    type.Field("source", &SubscriptionAnalyticsHelper::_source);
    type.Method("UpdateAnalyticsInfo", &SubscriptionAnalyticsHelper::UpdateAnalyticsInfo);
}

void SubscriptionAnalyticsHelper::UpdateAnalyticsInfo() {
    engine::Log::Info("SubscriptionAnalyticsHelper - UpdateAnalyticsInfo: Type: {} | Source: {}",
                      engine::EnumName(_type), engine::EnumName(_source));
    // NotSpecified means "leave as it is", not "clear": a helper with a type but no source keeps
    // the source that an earlier screen reported.
    if (_type != Analytics::SubscriptionType::NotSpecified) {
        Analytics::SetLastSubscriptionType(_type);
    }
    if (_source != Analytics::SubscriptionSource::NotSpecified) {
        Analytics::SetLastSubscriptionSource(_source);
    }
}

void SubscriptionAnalyticsEventTrigger::Describe(engine::Type<SubscriptionAnalyticsEventTrigger>& type) {
    type.Method("SetHasSubscribed", &SubscriptionAnalyticsEventTrigger::SetHasSubscribed);
}

void SubscriptionAnalyticsEventTrigger::OnCreate() {
    _subscriptionAnalytics = Get<SubscriptionAnalyticsHelper>();
}

bool SubscriptionAnalyticsEventTrigger::MustLogEvent() const {
    using enum Analytics::SubscriptionType;
    using enum SubscriptionStoreCardAvailabilityChecker::SubscriptionTypeCheck;
    // Without a helper the type counts as NotSpecified and the answer is false. OnEnable relies on
    // this when it uses the helper without a test of its own.
    switch (_subscriptionAnalytics ? _subscriptionAnalytics->Type() : NotSpecified) {
        case SinglePlayerSubscription:
            return !IsSubscriber(SinglePlayer);
        case MultiplayerSubscription:
            return !IsSubscriber(Multiplayer);
        case NotSpecified:
            return false;
    }
    return false;
}

void SubscriptionAnalyticsEventTrigger::OnEnable() {
    if (MustLogEvent()) {
        // Reset for each logged showing, since the same object can be shown again after a purchase
        // was noted.
        _hasSubscribed = false;
        // Must come before the log call, which would otherwise go out with the type and source of
        // an earlier offer.
        _subscriptionAnalytics->UpdateAnalyticsInfo();
        Analytics::LogSubscriptionPrint();
    }
}

void SubscriptionAnalyticsEventTrigger::OnDisable() {
    // Two signs of a purchase are checked. SetHasSubscribed covers a purchase that the interactor
    // does not show yet, and MustLogEvent, asked afresh, covers a player who became a subscriber
    // while the offer was open.
    if (!_hasSubscribed && MustLogEvent()) {
        Analytics::LogSubscriptionDeclined();
    }
}

void DisableObjectBasedOnSubscriptionConfig::Describe(engine::Type<DisableObjectBasedOnSubscriptionConfig>& type) {
    type.Field("singlePlayer", &DisableObjectBasedOnSubscriptionConfig::_singlePlayer);
    type.Field("showOnShowPrice", &DisableObjectBasedOnSubscriptionConfig::_showOnShowPrice);
}

void DisableObjectBasedOnSubscriptionConfig::OnEnable() {
    const bool showWeeklyPrice = _singlePlayer
                                     ? SinglePlayerSubscriptionInteractor::ShowWeeklyPrice()
                                     : Game::Subscription::MultiplayerSubscriptionInteractor::ShowWeeklyPrice();
    // The object stays active when the two values agree: with _showOnShowPrice false it shows
    // while the remote setting is false and hides while it is true. The setting is read on
    // enabling only, so an object hidden here is not compared again until something activates it.
    Owner().SetActive(showWeeklyPrice == _showOnShowPrice);
}

}  // namespace quorrel
