/*
 * Loads rewards and does their arithmetic, in which each operation returns a new record and leaves
 * its operands as they were. Both soft currency amounts are carried through it side by side, and
 * the choice between them is made only when SoftCurrency is read.
 */
#include "game/campaign/rewards_data.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/big_numbers.h"

namespace quorrel {

const engine::Registered<RewardsData> registered;

void RewardsData::Describe(engine::Type<RewardsData>& type) {
    type.Base<DataAsset>();
    type.Field("reward", &RewardsData::_reward);
}

void RewardsData::Info::Describe(engine::Type<Info>& type) {
    type.Field("softCurrency", &Info::_softCurrency);
    type.Field("abSoftCurrency", &Info::_abSoftCurrency);
    type.Field("hardCurrency", &Info::_hardCurrency);
    type.Field("pvpCurrency", &Info::_pvpCurrency);
    type.Field("energy", &Info::_energy);
    type.Field("xp", &Info::_xp);
    type.Field("rank", &Info::_rank);
}

RewardsData::Info::Info(int64_t soft, int64_t abSoft, int hard, int pvp, int energy, int xp)
    : _softCurrency(soft),
      _abSoftCurrency(abSoft),
      _hardCurrency(hard),
      _pvpCurrency(pvp),
      _energy(energy),
      _xp(xp),
      _rank(pvp) {}

int64_t RewardsData::Info::SoftCurrency() const {
    return App::HigherWorldInflation() ? _abSoftCurrency : _softCurrency;
}

RewardsData::Info RewardsData::Info::Multiply(double factor) const {
    using BigNumberFormatting::LongFormattingExtension::RoundToSix;
    Info product;
    product._softCurrency = RoundToSix(static_cast<double>(_softCurrency) * factor);
    product._abSoftCurrency = RoundToSix(static_cast<double>(_abSoftCurrency) * factor);
    product._hardCurrency = engine::RoundToInt(_hardCurrency * factor);
    product._pvpCurrency = engine::RoundToInt(_pvpCurrency * factor);
    // 3 energy at a factor of 1.5 are 4.5 and pay 4; 1 at 0.5 pays nothing.
    product._energy = engine::FloorToInt(_energy * factor);
    product._xp = engine::FloorToInt(_xp * factor);
    // Scaled from its own field, so a rank set apart from the player-versus-player currency stays
    // apart, unlike in Add.
    product._rank = engine::RoundToInt(_rank * factor);
    return product;
}

RewardsData::Info RewardsData::Info::Add(const Info& other) const {
    // Rank is not passed: the constructor takes it from the player-versus-player sum, so 3 and 4
    // give a rank of 7.
    return {_softCurrency + other._softCurrency,
            _abSoftCurrency + other._abSoftCurrency,
            _hardCurrency + other._hardCurrency,
            _pvpCurrency + other._pvpCurrency,
            _energy + other._energy,
            _xp + other._xp};
}

}  // namespace quorrel
