/*
 * Supplies the extra line for two kinds of weapon offer; everything else comes from
 * `WeaponOfferPopup`, which calls `FillExtraInfo` while opening, after it has made sure of a
 * weapon. A popup without the extra label skips the work.
 */
#include "game/offers/ui/world_ops_offer_popups.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/world_ops_one_time_offer.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<WorldOpsOfferPopup, PvpWeaponOffer> registered;

}  // namespace

void WorldOpsOfferPopup::Describe(engine::Type<WorldOpsOfferPopup>& type) {
    type.Base<WeaponOfferPopup>();
}

void WorldOpsOfferPopup::FillExtraInfo() {
    if (!_extraInfo) {
        return;
    }
    const std::vector<WorldOpsOneTimeOffer::TournamentLevel>& levels =
        App::Offers()->WorldOpsOneTimeOffer().TournamentLevels();
    // The -1 is the starting value and comes back when the damage reaches no level. It must not be
    // used as an index, so both texts then stay empty; an index of 2 takes the name and score of
    // `levels[2]`.
    const int index = WorldOpsOneTimeOffer::WorldOpsTier(levels, Weapon()->BaseParams().Damage(), -1);
    std::string difficulty;
    std::string score;
    if (index >= 0) {
        difficulty = widgets::Localization::Get(levels[index].difficultyNameKey);
        score = std::to_string(levels[index].targetScore);
    }
    _extraInfo->SetText(widgets::Localization::Format("WorldOpsOneTimeOffer", difficulty, score));
}

void PvpWeaponOffer::Describe(engine::Type<PvpWeaponOffer>& type) {
    type.Base<WeaponOfferPopup>();
}

void PvpWeaponOffer::FillExtraInfo() {
    if (_extraInfo) {
        // One decimal is kept, so a multiplier of 2 reads as 2.0.
        _extraInfo->SetText(widgets::Localization::Format(
            "PvpOneTimeOffer", engine::Format("{0:N1}", Game::Multiplayer::MultiplayerManager::GetMultiplierForWeapon(
                                                            Weapon()->MaxTier()))));
    }
}

}  // namespace quorrel::Menu
