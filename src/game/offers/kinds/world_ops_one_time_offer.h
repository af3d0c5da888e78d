#pragma once

#include "game/offers/kinds/one_time_offer_core.h"

namespace quorrel {

class LevelData;

/// The one-time weapon offer of world operations, kind 1 of the offers container. It counts the tournament levels
/// loaded, and offers a weapon one world-ops tier above what the player's best weapon reaches. A weapon's world-ops
/// tier is the last tournament level whose weapon requirement its damage meets. With no tournament levels nothing is
/// offered.
class WorldOpsOneTimeOffer final : public OneTimeOfferCore {
public:
    struct WorldOpsOneTimeOffersConfig : OneTimeOfferTuning {
        static void Describe(engine::Type<WorldOpsOneTimeOffersConfig>& type);

        WorldOpsOneTimeOffersConfig();
    };

    /// The remote section "OneTimeOffer", read with this kind's defaults.
    static std::shared_ptr<const WorldOpsOneTimeOffersConfig> Config();

    /// A level of the tournament, with the difficulty of its current mission.
    struct TournamentLevel {
        engine::Ref<LevelData> level;
        std::string difficultyNameKey;
        int targetScore = 0;
    };

    /// The tournament's levels in order, as the tournament hands them over; none until it does.
    const std::vector<TournamentLevel>& TournamentLevels() const { return _tournamentLevels; }
    void SetTournamentLevels(std::vector<TournamentLevel> levels) { _tournamentLevels = std::move(levels); }

    /// The index of the last tournament level whose weapon requirement `damage` meets, or `none`.
    static int WorldOpsTier(const std::vector<TournamentLevel>& levels, float damage, int none);
    int CurrentWorldOpsTier() const { return _currentWorldOpsTier; }

    using OneTimeOfferCore::PlayCount;
    using OneTimeOfferCore::SetPlayCount;

private:
    std::shared_ptr<const OneTimeOfferTuning> Tuning() const override { return Config(); }
    void OnLevelLoaded(const std::string& level, int number) override;
    void PrepareToShow() override;
    bool ShouldNotShow(const WeaponData& weapon) const override;
    bool SavesOnNewSession() const override { return true; }

    int _currentWorldOpsTier = 0;
    std::vector<TournamentLevel> _tournamentLevels;
};

}  // namespace quorrel
