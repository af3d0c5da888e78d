#pragma once

#include "game/offers/kinds/one_time_offer_core.h"

namespace quorrel {

/// The one-time weapon offer after player-versus-player matches, kind 2 of the offers container. It counts the
/// player-versus-player levels loaded, and on a winning streak offers a weapon five tiers above the player's best
/// long-range rifle, or of the highest tier. A player with no long-range rifle gets no offer.
class PvpOneTimeOffer final : public OneTimeOfferCore {
public:
    struct PvpOneTimeOffersConfig : OneTimeOfferTuning {
        static void Describe(engine::Type<PvpOneTimeOffersConfig>& type);

        PvpOneTimeOffersConfig();
    };

    static constexpr int TierStep = 5;

    /// The remote section "OneTimeOffer", read with this kind's defaults.
    static std::shared_ptr<const PvpOneTimeOffersConfig> Config();

    /// Also needs the player to be on a run of won matches, as the arena's manager counts them.
    bool CanShowOffer() const override;

private:
    std::shared_ptr<const OneTimeOfferTuning> Tuning() const override { return Config(); }
    void OnLevelLoaded(const std::string& level, int number) override;
    void PrepareToShow() override;
    std::vector<engine::Ref<WeaponData>> Candidates() const override;
    bool ShouldNotShow(const WeaponData& weapon) const override;
    bool SavesOnNewSession() const override { return true; }

    int _currentWeaponTier = 0;
    bool _hasBestRifle = false;
};

}  // namespace quorrel
