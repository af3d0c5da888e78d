/*
 * Offers a weapon one tier above the player's own once enough tournament levels have been loaded.
 * OnLevelLoaded advances the play count, PrepareToShow works out the player's tier from the levels
 * given to SetTournamentLevels, and ShouldNotShow measures candidates against that stored tier,
 * which is only as fresh as the last PrepareToShow.
 */
#include "game/offers/kinds/world_ops_one_time_offer.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

void WorldOpsOneTimeOffer::WorldOpsOneTimeOffersConfig::Describe(engine::Type<WorldOpsOneTimeOffersConfig>& type) {
    type.Base<OneTimeOfferTuning>();
}

WorldOpsOneTimeOffer::WorldOpsOneTimeOffersConfig::WorldOpsOneTimeOffersConfig() {
    PlayCountRequirements = {4, 10, 17, 25, 35};
    WithMoneyOfferChance = 0.05f;
}

std::shared_ptr<const WorldOpsOneTimeOffer::WorldOpsOneTimeOffersConfig> WorldOpsOneTimeOffer::Config() {
    static const auto fallback = std::make_shared<WorldOpsOneTimeOffersConfig>();
    return Ovix::Modules::RemoteConfig::Get<WorldOpsOneTimeOffersConfig>("OneTimeOffer", fallback);
}

// An unmet level does not end the search. With requirements 10, 20 and 30, damage 25 gives tier 1;
// damage 5, or an empty list, gives `none`.
int WorldOpsOneTimeOffer::WorldOpsTier(const std::vector<TournamentLevel>& levels, float damage, int none) {
    int tier = none;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (damage >= levels[i].level->WeaponRequirements().Damage()) {
            tier = i;
        }
    }
    return tier;
}

void WorldOpsOneTimeOffer::OnLevelLoaded(const std::string& /*level*/, int /*number*/) {
    if (!Config()->Enabled || !LevelController::Instance()) {
        return;
    }
    const engine::Ref<LevelData> level = LevelController::Data();
    // Counting stops at the requirement: while it is 4, the fourth load is counted and the fifth
    // is not.
    if (_playCount < CurrentPlayCountRequirement() && level && level->IsTournament()) {
        ++_playCount;
    }
}

void WorldOpsOneTimeOffer::PrepareToShow() {
    // Not reset first: with no level met, the tier stays what it was.
    if (const engine::Ref<WeaponData> best = App::User()->BestWeaponOwned()) {
        _currentWorldOpsTier = WorldOpsTier(_tournamentLevels, best->UpgradedParams().Damage(), _currentWorldOpsTier);
    }
    OneTimeOfferCore::PrepareToShow();
}

// Candidates are judged by base damage, the player's weapon by upgraded damage. A candidate that
// meets no level counts as tier 0 and is refused, since the current tier is at least 0.
bool WorldOpsOneTimeOffer::ShouldNotShow(const WeaponData& weapon) const {
    return OneTimeOfferCore::ShouldNotShow(weapon) ||
           WorldOpsTier(_tournamentLevels, weapon.BaseParams().Damage(), 0) != _currentWorldOpsTier + 1;
}

}  // namespace quorrel
