#pragma once

#include <string>

#include "engine/base/ref.h"
#include "game/clans/clan_emblem.h"

namespace quorrel {

class FlagData;

/// The data of one row of a ranking: a player's or a clan's. The arena's, the tournament's and the clans' rows
/// implement it; the lists only read it.
class IRankingInfo {
public:
    virtual ~IRankingInfo() = default;

    virtual int PvpScore() const = 0;
    virtual int WorldOpsScore() const = 0;
    /// Below 1 it is shown without a number; a negative rank marks a row that is not ranked.
    virtual int Rank() const = 0;
    /// The reward tier the row falls into.
    virtual int RewardIndex() const = 0;
    virtual std::string Name() const = 0;
    virtual ClanEmblem Emblem() const = 0;
    /// None shows no flag.
    virtual engine::Ref<FlagData> CountryFlag() const = 0;
};

}  // namespace quorrel
