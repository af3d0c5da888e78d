#pragma once

#include <cstdint>

#include "engine/assets/asset.h"

namespace quorrel {

/// A reward that is authored on its own, such as the one for a headshot.
class RewardsData : public engine::DataAsset {
public:
    /// The one record in which the game states a reward.
    class Info {
    public:
        static void Describe(engine::Type<Info>& type);

        Info() = default;
        Info(int64_t soft, int64_t abSoft, int hard, int energy, int xp) : Info(soft, abSoft, hard, 0, energy, xp) {}
        /// It pays as many rank points as player-versus-player currency.
        Info(int64_t soft, int64_t abSoft, int hard, int pvp, int energy, int xp);

        /// The A/B amount for a player in the group with higher inflation.
        int64_t SoftCurrency() const;
        void SetSoftCurrency(int64_t amount) { _softCurrency = amount; }
        int64_t RawSoftCurrency() const { return _softCurrency; }
        int64_t RawABSoftCurrency() const { return _abSoftCurrency; }
        void SetABReward(int64_t amount) { _abSoftCurrency = amount; }
        int HardCurrency() const { return _hardCurrency; }
        void SetHardCurrency(int amount) { _hardCurrency = amount; }
        int PVPCurrency() const { return _pvpCurrency; }
        void SetPVPCurrency(int amount) { _pvpCurrency = amount; }
        int Energy() const { return _energy; }
        void SetEnergy(int amount) { _energy = amount; }
        int XP() const { return _xp; }
        void SetXP(int amount) { _xp = amount; }
        int Rank() const { return _rank; }
        void SetRank(int amount) { _rank = amount; }

        /// Soft currency is rounded as it is shown, energy and experience down, and the rest half to even.
        Info Multiply(double factor) const;
        /// The sum's rank points equal its player-versus-player currency, whatever those of the two were.
        Info Add(const Info& other) const;

        Info operator*(double factor) const { return Multiply(factor); }
        Info operator+(const Info& other) const { return Add(other); }
        bool operator==(const Info&) const = default;

    private:
        int64_t _softCurrency = 0;
        int64_t _abSoftCurrency = 0;
        int _hardCurrency = 0;
        int _pvpCurrency = 0;
        int _energy = 0;
        int _xp = 0;
        int _rank = 0;
    };

    static void Describe(engine::Type<RewardsData>& type);

    const Info& Reward() const { return _reward; }

private:
    Info _reward;
};

}  // namespace quorrel
