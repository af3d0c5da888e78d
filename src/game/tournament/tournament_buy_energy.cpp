/*
 * Runs the energy popup on the tournament's own energy: it listens to the tournament manager while
 * enabled, and a rise to the maximum dismisses it. OnEnable adds the listener and OnDisable must
 * take it off again, or the manager would go on calling a popup that is no longer in use.
 */
#include "game/tournament/tournament_buy_energy.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/items/item_data.h"
#include "game/store/subscriptions/subscription_overlays.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"

namespace quorrel {
namespace {

const engine::Registered<TournamentEnergyPackData, Menu::TournamentBuyEnergy> registered;

}  // namespace

void TournamentEnergyPackData::Describe(engine::Type<TournamentEnergyPackData>& type) {
    type.Base<StoreEnergyPackData>();
}

namespace Menu {

void TournamentBuyEnergy::Describe(engine::Type<TournamentBuyEnergy>& type) {
    type.Base<BuyEnergy>();
    type.Field("hardCurrencyData", &TournamentBuyEnergy::_hardCurrencyData).Required();
    type.Field("giftConfirmationPopup", &TournamentBuyEnergy::_giftConfirmationPopup);
}

// BuyEnergy::OnEnable is not called, so whatever the popup needs on enabling has to be done here.
void TournamentBuyEnergy::OnEnable() {
    // In place of the campaign's energy, the tournament's.
    App::TournamentManager()->EnergyChanged.Add(this, &TournamentBuyEnergy::OnTournamentEnergyChanged);
    RegisterSubscriptionOnChanged();
    ShowVideoButtonLoggingUnavailable();
    AdjustCards();
}

void TournamentBuyEnergy::OnLateEnable() {
    BuyEnergy::OnLateEnable();
    if (_subscriptionAnalyticsHelper) {
        _subscriptionAnalyticsHelper->SetSource(ShouldAutoStartMission()
                                                    ? Analytics::SubscriptionSource::NotEnoughWorldOpsEnergyPopup
                                                    : Analytics::SubscriptionSource::BuyWorldOpsEnergyPopup);
    }
}

void TournamentBuyEnergy::WatchVideo() {
    WatchVideoForHardCurrency(*_hardCurrencyData, _giftConfirmationPopup.Pointer(), "TournamentVideoWatched");
}

void TournamentBuyEnergy::OnDisable() {
    BuyEnergy::OnDisable();
    // The popup may be disabled while the application shuts down, so both the app and its manager
    // are tested before the listener is removed.
    if (App::IsValid()) {
        if (const engine::Ref<TournamentManager> manager = App::TournamentManager()) {
            manager->EnergyChanged.RemoveAll(this);
        }
    }
}

void TournamentBuyEnergy::OnTournamentEnergyChanged(int oldEnergy, int newEnergy) {
    // With a maximum of 5, going from 3 to 5 closes the popup, while 3 to 4 or any spending leaves
    // it open.
    if (newEnergy > oldEnergy && newEnergy == App::TournamentManager()->MaxEnergy()) {
        Dismiss(false);
    }
}

}  // namespace Menu
}  // namespace quorrel
