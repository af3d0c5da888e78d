#pragma once

#include "game/store/energy/buy_energy.h"
#include "game/store/packs/store_energy_pack_data.h"

namespace quorrel {

/// The store's pack of tournament energy: an energy pack whose item is the tournament's energy.
class TournamentEnergyPackData : public StoreEnergyPackData {
public:
    static void Describe(engine::Type<TournamentEnergyPackData>& type);
};

}  // namespace quorrel

namespace quorrel {
class ItemData;
}

namespace quorrel::Menu {

class GiftConfirmationPopup;

/// The popup that sells tournament energy: opened when a tournament level cannot start for want of it, it closes
/// itself once a purchase has filled the energy, and whoever opened it starts the level then. Its video pays one
/// hard currency; its subscription card sells the multiplayer subscription, which tournament energy follows.
class TournamentBuyEnergy : public BuyEnergy {
public:
    static void Describe(engine::Type<TournamentBuyEnergy>& type);

    void WatchVideo() override;

protected:
    void OnEnable() override;
    void OnLateEnable() override;
    void OnDisable() override;

private:
    void OnTournamentEnergyChanged(int oldEnergy, int newEnergy);

    engine::Ref<ItemData> _hardCurrencyData;
    engine::Ref<GiftConfirmationPopup> _giftConfirmationPopup;
};

}  // namespace quorrel::Menu
