/*
 * Checks how rewards are scaled, rounded and added.
 */
#include "game/campaign/rewards_data.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

using Reward = RewardsData::Info;

TEST(Rewards, EachAmountHasItsOwnRounding) {
    // Halves go to the even number in the first four amounts (122.5 to 122, 123.5 to 124) and down
    // in the last two (3.5 to 3).
    EXPECT_EQ(Reward(245, 247, 5, 7, 3, 7) * 0.5, Reward(122, 124, 2, 4, 1, 3));
    // Large sums are rounded to thousands.
    EXPECT_EQ((Reward(12'345'678, 0, 0, 0, 0) * 1).RawSoftCurrency(), 12'346'000);
}

TEST(Rewards, TheRankPointsOfASumFollowItsPvpCurrency) {
    Reward first(1, 2, 3, 5, 4, 6);
    // The rank set here must not survive the sum.
    first.SetRank(100);
    EXPECT_EQ(first + Reward(10, 20, 30, 7, 40, 60), Reward(11, 22, 33, 12, 44, 66));
}

}  // namespace
}  // namespace quorrel
