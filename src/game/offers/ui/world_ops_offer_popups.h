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

    /// What a match's reward is multiplied by with a weapon of that tier.
    static float RewardMultiplier(int tier) { return static_cast<float>(tier - 1) * 0.1f + 1.0f; }

protected:
    void FillExtraInfo() override;
};

}  // namespace quorrel::Menu
