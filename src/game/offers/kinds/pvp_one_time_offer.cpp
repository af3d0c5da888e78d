/*
 * Counts the player-versus-player levels loaded and narrows the shared one-time offer to weapons
 * of one exact tier, measured from the weapon that BestVantorOwned returns. PrepareToShow stores
 * that measurement in two members that ShouldNotShow reads, so it has to run before the candidates
 * are filtered.
 */
#include "game/offers/kinds/pvp_one_time_offer.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/config/remote_config.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

void PvpOneTimeOffer::PvpOneTimeOffersConfig::Describe(engine::Type<PvpOneTimeOffersConfig>& type) {
    type.Base<OneTimeOfferTuning>();
}

// The base's initialisers run first, so these lists replace the shared ones, while fields not set
// here, such as MaxOffersPerSession at 1, keep the shared defaults.
PvpOneTimeOffer::PvpOneTimeOffersConfig::PvpOneTimeOffersConfig() {
    Discounts = {10, 20, 30, 40, 50};
    DiscountsWithMoney = {10, 20, 30, 40, 50};
    Ignored = {"Pistol", "Shotgun", "AssaultRifle"};
    IgnoredWithMoney = {"VantorRifle", "Pistol", "Shotgun", "AssaultRifle"};
    PlayCountRequirements = {4, 10, 17, 25, 35};
    WithMoneyOfferChance = 0;
}

std::shared_ptr<const PvpOneTimeOffer::PvpOneTimeOffersConfig> PvpOneTimeOffer::Config() {
    static const auto fallback = std::make_shared<PvpOneTimeOffersConfig>();
    return Ovix::Modules::RemoteConfig::Get<PvpOneTimeOffersConfig>("OneTimeOffer", fallback);
}

bool PvpOneTimeOffer::CanShowOffer() const {
    const engine::Ref<Game::Multiplayer::MultiplayerManager> matches = App::PvpManager();
    return OneTimeOfferCore::CanShowOffer() && matches && matches->WinStreak() > 0;
}

void PvpOneTimeOffer::OnLevelLoaded(const std::string& /*level*/, int /*number*/) {
    const engine::Ref<LevelData> level = LevelController::Instance() ? LevelController::Data() : nullptr;
    if (Config()->Enabled && level && level->IsPvp()) {
        // Raised directly and not through SetPlayCount, so the cap at the current requirement does
        // not apply here.
        ++_playCount;
    }
}

void PvpOneTimeOffer::PrepareToShow() {
    const engine::Ref<WeaponData> best = App::User()->BestVantorOwned();
    // Owning no such weapon also gives tier 0, so the flag is what tells the two apart.
    _hasBestRifle = best != nullptr;
    _currentWeaponTier = best ? best->MaxTier() : 0;
    OneTimeOfferCore::PrepareToShow();
}

std::vector<engine::Ref<WeaponData>> PvpOneTimeOffer::Candidates() const {
    return App::User()->AllWeapons();
}

bool PvpOneTimeOffer::ShouldNotShow(const WeaponData& weapon) const {
    if (!_hasBestRifle || OneTimeOfferCore::ShouldNotShow(weapon)) {
        return true;
    }
    const int highest = WeaponData::HighestTierAvailable();
    // With a highest tier of 20 and an own tier of 12, only tier 17 passes. From tier 16 the step
    // would reach 21, so only tier 20 passes.
    if (highest - _currentWeaponTier >= TierStep) {
        return weapon.MaxTier() - _currentWeaponTier != TierStep;
    }
    return weapon.MaxTier() != highest;
}

}  // namespace quorrel
