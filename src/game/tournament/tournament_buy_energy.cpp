#include "game/tournament/tournament_buy_energy.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/tournament/tournament_manager.h"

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
}

void TournamentBuyEnergy::OnEnable() {
    // In place of the campaign's energy, the tournament's.
    App::TournamentManager()->EnergyChanged.Add(this, &TournamentBuyEnergy::OnTournamentEnergyChanged);
    RegisterSubscriptionOnChanged();
    AdjustCards();
}

void TournamentBuyEnergy::OnDisable() {
    BuyEnergy::OnDisable();
    if (App::IsValid()) {
        if (const engine::Ref<TournamentManager> manager = App::TournamentManager()) {
            manager->EnergyChanged.RemoveAll(this);
        }
    }
}

void TournamentBuyEnergy::OnTournamentEnergyChanged(int oldEnergy, int newEnergy) {
    if (newEnergy > oldEnergy && newEnergy == App::TournamentManager()->MaxEnergy()) {
        Dismiss(false);
    }
}

}  // namespace Menu
}  // namespace quorrel
