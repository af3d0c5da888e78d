#pragma once

#include <string>

#include "game/store/energy/buy_energy.h"

namespace quorrel {
class ItemData;
}

namespace quorrel::Menu {

class GiftConfirmationPopup;

/// The arena's energy popup: its packs, the multiplayer subscription's card and a video that pays one hard currency.
/// It closes by itself once the arena's energy is full; whoever opened it for a refused start starts the match then.
class MultiplayerBuyEnergy : public BuyEnergy {
public:
    static void Describe(engine::Type<MultiplayerBuyEnergy>& type);

    void WatchVideo() override;

protected:
    void OnEnable() override;
    void OnLateEnable() override;
    void OnDisable() override;

private:
    void OnEnergyChanged(int oldValue, int newValue);

    engine::Ref<ItemData> _hardCurrencyData;
    engine::Ref<GiftConfirmationPopup> _giftConfirmationPopup;
};

}  // namespace quorrel::Menu
