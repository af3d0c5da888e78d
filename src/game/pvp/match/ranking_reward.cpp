/*
 * Binds a reward tier's fields to the names its asset data uses, and narrows the tier's item to a
 * weapon on request.
 */
#include "game/pvp/match/ranking_reward.h"

#include "engine/scene/type.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<RankingReward> registered;

}  // namespace

void RankingReward::Describe(engine::Type<RankingReward>& type) {
    type.Base<DataAsset>();
    type.Field("rewardMode", &RankingReward::_rewardMode);
    type.Field("rankPositionRange", &RankingReward::_rankPositionRange);
    type.Field("rankPercentageRange", &RankingReward::_rankPercentageRange);
    type.Field("item", &RankingReward::_item);
    type.Field("currency", &RankingReward::_currency);
    type.Field("useThumbAsView", &RankingReward::_useThumbAsView);
}

// The cast is made at each call, so an item replaced through `SetItem` is seen at once.
engine::Ref<WeaponData> RankingReward::Weapon() const {
    return _item.As<WeaponData>();
}

}  // namespace quorrel
