/*
 * Closes the arena's energy popup when an energy gain reaches the maximum. OnEnable subscribes to
 * the manager's energy event and OnDisable takes the subscription back, so a disabled popup gets
 * no calls. The packs and the video's flow come from BuyEnergy.
 */
#include "game/pvp/meta/ui/multiplayer_buy_energy.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/application_events.h"
#include "game/services/analytics/economy_events.h"
#include "game/store/subscriptions/subscription_overlays.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<MultiplayerBuyEnergy> registered;

}  // namespace

void MultiplayerBuyEnergy::Describe(engine::Type<MultiplayerBuyEnergy>& type) {
    type.Base<BuyEnergy>();
    type.Field("hardCurrencyData", &MultiplayerBuyEnergy::_hardCurrencyData).Required();
    type.Field("giftConfirmationPopup", &MultiplayerBuyEnergy::_giftConfirmationPopup);
}

void MultiplayerBuyEnergy::OnEnable() {
    if (const auto hub = App::PvpManager()) {
        hub->EnergyChanged.Add(this, &MultiplayerBuyEnergy::OnEnergyChanged);
    }
    RegisterSubscriptionOnChanged();
    ShowVideoButtonLoggingUnavailable();
    AdjustCards();
}

void MultiplayerBuyEnergy::OnLateEnable() {
    BuyEnergy::OnLateEnable();
    if (_subscriptionAnalyticsHelper) {
        // An automatic mission start means the popup answers a lack of energy; otherwise it counts
        // as opened to buy.
        _subscriptionAnalyticsHelper->SetSource(ShouldAutoStartMission()
                                                    ? Analytics::SubscriptionSource::NotEnoughPvpEnergyPopup
                                                    : Analytics::SubscriptionSource::BuyPvpEnergyPopup);
    }
}

void MultiplayerBuyEnergy::OnDisable() {
    BuyEnergy::OnDisable();
    // Disabling can also happen while the app is being torn down, so the app is checked before its
    // manager is asked for.
    if (App::IsValid()) {
        if (const auto hub = App::PvpManager()) {
            hub->EnergyChanged.Remove(this, &MultiplayerBuyEnergy::OnEnergyChanged);
        }
    }
}

void MultiplayerBuyEnergy::OnEnergyChanged(int oldValue, int newValue) {
    const auto hub = App::PvpManager();
    // With a maximum of 10, going from 8 to 10 closes the popup; spending from 12 to 11 does not,
    // though 11 is still above the maximum.
    if (hub && newValue > oldValue && newValue >= hub->MaxEnergy()) {
        Dismiss();
    }
}

void MultiplayerBuyEnergy::WatchVideo() {
    WatchVideoForHardCurrency(*_hardCurrencyData, _giftConfirmationPopup.Pointer(), "PvpVideoWatched");
}

}  // namespace quorrel::Menu
