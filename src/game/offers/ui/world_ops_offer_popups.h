#pragma once

#include "game/offers/ui/weapon_offer_popup.h"

namespace quorrel::Menu {

/// The one-time offer after a tournament level. Its extra line names the difficulty and target score of the
/// tournament level that the weapon's own damage reaches; both are empty below every level.
class WorldOpsOfferPopup : public WeaponOfferPopup {
public:
    static void Describe(engine::Type<WorldOpsOfferPopup>& type);

protected:
    void FillExtraInfo() override;
};

/// The one-time offer after a player-versus-player level. Its extra line gives the reward multiplier of the weapon's
/// highest tier.
class PvpWeaponOffer : public WeaponOfferPopup {
public:
    static void Describe(engine::Type<PvpWeaponOffer>& type);

protected:
    void FillExtraInfo() override;
};

}  // namespace quorrel::Menu
