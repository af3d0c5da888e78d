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

constexpr int VideoHardCurrency = 1;

}  // namespace

void MultiplayerBuyEnergy::Describe(engine::Type<MultiplayerBuyEnergy>& type) {
    type.Base<BuyEnergy>();
    type.Field("hardCurrencyData", &MultiplayerBuyEnergy::_hardCurrencyData).Required();
    type.Field("giftConfirmationPopup", &MultiplayerBuyEnergy::_giftConfirmationPopup);
}

void MultiplayerBuyEnergy::SetTitle(const std::string& title) {
    if (_labelTitle) {
        _labelTitle->SetText(title);
    }
}

void MultiplayerBuyEnergy::OnEnable() {
    if (const auto hub = App::PvpManager()) {
        hub->EnergyChanged.Add(this, &MultiplayerBuyEnergy::OnEnergyChanged);
    }
    RegisterSubscriptionOnChanged();
    if (_watchVideoButton) {
        ShowVideoButton();
        if (!App::Ads()->HasAvailableIncentivized()) {
            Analytics::LogAdsError("button_disable");
        }
    }
    AdjustCards();
}

void MultiplayerBuyEnergy::OnLateEnable() {
    BuyEnergy::OnLateEnable();
    if (_subscriptionAnalyticsHelper) {
        _subscriptionAnalyticsHelper->SetSource(ShouldAutoStartMission()
                                                    ? Analytics::SubscriptionSource::NotEnoughPvpEnergyPopup
                                                    : Analytics::SubscriptionSource::BuyPvpEnergyPopup);
    }
}

void MultiplayerBuyEnergy::OnDisable() {
    BuyEnergy::OnDisable();
    if (App::IsValid()) {
        if (const auto hub = App::PvpManager()) {
            hub->EnergyChanged.Remove(this, &MultiplayerBuyEnergy::OnEnergyChanged);
        }
    }
}

void MultiplayerBuyEnergy::OnEnergyChanged(int oldValue, int newValue) {
    const auto hub = App::PvpManager();
    if (hub && newValue > oldValue && newValue >= hub->MaxEnergy()) {
        Dismiss();
    }
}

void MultiplayerBuyEnergy::WatchVideo() {
    if (_watchVideoButton) {
        _watchVideoButton->SetActive(false);
    }
    if (_watchVideoButtonOff) {
        _watchVideoButtonOff->SetActive(true);
    }
    App::Ads()->ShowIncentivizedVideo(
        Ads::Control::VideoLocation::TournamentEnergy, [self = engine::Ref<MultiplayerBuyEnergy>(this)](bool success) {
            if (!self) {
                return;
            }
            if (success) {
                self->_hardCurrencyData->SetAmount(self->_hardCurrencyData->Amount() + VideoHardCurrency);
                Analytics::CurrencyVariation("Hard", "PvpVideoWatched", VideoHardCurrency, App::User()->HardCurrency());
            } else {
                Analytics::LogAdsError("fail_show_video");
            }
            if (self->_watchVideoButton) {
                self->ShowVideoButton();
            }
            self->Dismiss();
            if (self->_giftConfirmationPopup) {
                self->_giftConfirmationPopup->Show(*self->_hardCurrencyData, "VideoWatched", "VideoCurrencyContent",
                                                   VideoHardCurrency);
            }
        });
}

}  // namespace quorrel::Menu
