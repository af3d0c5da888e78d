/*
 * Describes the authored fields of a tier's reward and gives typed access to its item. Index and
 * position are not among those fields; code sets them at run time.
 */
#include "game/pvp/meta/ranking/ranking_reward.h"

#include "engine/scene/type.h"
#include "game/persistence/items/item_data.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

const engine::Registered<RankingReward> registered;

void RankingReward::Describe(engine::Type<RankingReward>& type) {
    type.Base<engine::DataAsset>();
    type.Field("currency", &RankingReward::_currency);
    type.Field("weapon", &RankingReward::_weapon);
    type.Field("rewardMode", &RankingReward::_rewardMode);
    type.Field("rankRange", &RankingReward::_rankRange);
    type.Field("rankPercentageRange", &RankingReward::_rankPercentageRange);
    type.Field("useThumbAsView", &RankingReward::_useThumbAsView);
}

void RankingReward::SetItem(ItemData* item) {
    _weapon = item;
}

// The item is kept as plain ItemData and cast on each call, so SetItem may also store something
// that is no weapon.
engine::Ref<WeaponData> RankingReward::Weapon() const {
    return _weapon.As<WeaponData>();
}

}  // namespace quorrel
