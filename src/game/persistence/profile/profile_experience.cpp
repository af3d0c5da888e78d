/*
 * Turns experience into player levels and rank points into tiers. SetXP passes levels one by one
 * through SetXPLevel, which takes their cost off the experience, pays and announces them. Rewards
 * may bring experience, so the two can re-enter each other. Rank lives in the amount of the rank
 * item, and its tier is worked out on each request.
 */
#include <algorithm>

#include "game/persistence/profile/profile.h"
#include "game/persistence/profile/profile_data.h"

namespace quorrel::User {
namespace {

/// The most rank points that the lowest insignia is worn with. Each further one doubles it.
constexpr float FirstInsigniaBound = 500;

struct RankTier {
    int number = 0;
    Profile::RankBounds bounds{0, FirstInsigniaBound};
};

// The upper bound belongs to the lower tier: 500 is tier 0, 501 is tier 1 with bounds 500 and
// 1000, and 1500 is tier 2.
RankTier TierOf(int rank) {
    RankTier tier;
    while (static_cast<float>(rank) > tier.bounds.nextRank) {
        tier = {tier.number + 1, {tier.bounds.nextRank, 2 * tier.bounds.nextRank}};
    }
    return tier;
}

}  // namespace

void Profile::SetXP(int xp) {
    if (xp <= _xp) {
        return;
    }
    const int before = std::exchange(_xp, xp);
    // Both sides change on each pass. If levels 1 and 2 take 100 and 120, 250 at level 1 ends as
    // 30 at level 3.
    while (_xp >= XPToNextLevel() && _xpLevel < _data->maxXPLevel) {
        SetXPLevel(_xpLevel + 1);
    }
    _xp = std::min(_xp, XPToNextLevel() - 1);
    if (_xp != before) {
        XPChanged(before, _xp);
    }
}

void Profile::SetXPLevel(int level) {
    level = std::min(level, _data->maxXPLevel);
    if (level <= _xpLevel) {
        return;
    }
    const int oldLevel = std::exchange(_xpLevel, level);
    RewardsData::Info rewards;
    for (int passed = oldLevel; passed < level; ++passed) {
        const XPLevelInfo info = _data->GetXPLevelInfo(passed);
        rewards = rewards + info.levelUpRewards;
        // A level set directly may not be covered by the experience held, hence the floor of 0.
        _xp = std::max(_xp - info.xpToNextLevel, 0);
    }
    // Experience in the rewards may pass further levels, which tell of themselves first; this change is to `level`.
    ApplyReward(rewards);
    XPLevelChanged(oldLevel, level, rewards);
}

int Profile::GetXPToNextLevel(int level) const {
    return _data->GetXPLevelInfo(level).xpToNextLevel;
}

int Profile::Rank() const {
    return _data->rankData->Amount();
}

void Profile::SetRank(int rank) {
    _data->rankData->SetAmount(rank);
}

Patent Profile::RankToPatent(int rank) {
    return std::min(static_cast<quorrel::Patent>(TierOf(rank).number), Patent::GoldenSkull);
}

Profile::RankBounds Profile::RankToNextLevel() const {
    return TierOf(Rank()).bounds;
}

void Profile::OnRankChanged(int oldRank, int newRank) {
    RankChanged(oldRank, newRank);
    if (RankToPatent(oldRank) != RankToPatent(newRank)) {
        PatentChanged(RankToPatent(oldRank), RankToPatent(newRank));
    }
}

}  // namespace quorrel::User
