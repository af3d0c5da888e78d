/*
 * Lists a mission's authored fields and works out the two values that aren't plain reads: the base
 * reward and the forced weapon.
 */
#include "game/campaign/mission_info.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

void LevelMissionInfo::Describe(engine::Type<LevelMissionInfo>& type) {
    type.Field("overrideAlways", &LevelMissionInfo::_overrideAlways);
    type.Field("overrideIsUpgraded", &LevelMissionInfo::_overrideIsUpgraded);
    // Only the scene name and the mission code are marked as required; the class gives the simple
    // fields their defaults, such as true for sceneryShared.
    type.Field("sceneName", &LevelMissionInfo::_sceneName).Required();
    type.Field("abSceneNames", &LevelMissionInfo::_abSceneNames);
    type.Field("weaponOverrideId", &LevelMissionInfo::_weaponOverrideId);
    type.Field("sceneryDetached", &LevelMissionInfo::_sceneryDetached);
    type.Field("missionCode", &LevelMissionInfo::_missionCode).Required();
    type.Field("abMissionCodes", &LevelMissionInfo::_abMissionCodes);
    type.Field("missionReward", &LevelMissionInfo::_missionReward);
    type.Field("weaponRequirements", &LevelMissionInfo::_weaponRequirements);
    type.Field("energyCostBias", &LevelMissionInfo::_energyCostBias);
    type.Field("allowedWeaponCategories", &LevelMissionInfo::_allowedWeaponCategories);
    type.Field("recommendedPowerup", &LevelMissionInfo::_recommendedPowerup);
    type.Field("sceneryShared", &LevelMissionInfo::_sceneryShared);
}

RewardsData::Info LevelMissionInfo::BaseReward(int defaultXP) const {
    const RewardsData::Info& reward = _missionReward;
    // An authored 0 means "use the default", so with a default of 2, 0 becomes 2 and 5 stays 5. A
    // mission can't ask for no experience this way.
    return {reward.RawSoftCurrency(), reward.RawABSoftCurrency(), reward.HardCurrency(), reward.Energy(),
            reward.XP() != 0 ? reward.XP() : defaultXP};
}

engine::Ref<WeaponData> LevelMissionInfo::WeaponOverride() const {
    if (_weaponOverrideId.empty()) {
        return nullptr;
    }
    // Looked up on each call, so the result follows the inventory, and the player's profile must
    // be there by then.
    return App::User()->Inventory().FindUniqueId(_weaponOverrideId).As<WeaponData>();
}

}  // namespace quorrel
