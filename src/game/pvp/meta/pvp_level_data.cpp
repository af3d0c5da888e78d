/*
 * Describes the arena level to the scene system and answers what its mission pays and whether the
 * chosen weapon holds the player back.
 */
#include "game/pvp/meta/pvp_level_data.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<PvpLevelData> registered;

}  // namespace

void PvpLevelData::Describe(engine::Type<PvpLevelData>& type) {
    type.Base<RepetitionLevelData>();
    type.Field("levelDescription", &PvpLevelData::_levelDescription);
}

// Passes the current mission's reward on, with one substitution: a mission whose XP is 0 pays
// DefaultXPReward, while one with 40 pays 40.
RewardsData::Info PvpLevelData::BaseMissionReward() const {
    const RewardsData::Info& reward = CurrentMissionInfo().MissionReward();
    return {reward.RawSoftCurrency(), reward.RawABSoftCurrency(),
            reward.HardCurrency(),    reward.PVPCurrency(),
            reward.Energy(),          reward.XP() != 0 ? reward.XP() : DefaultXPReward};
}

bool PvpLevelData::RequirementsBlockProgress() const {
    const engine::Ref<LevelData> selected = App::SelectedLevel();
    const engine::Ref<User::Profile> profile = App::User();
    // Without a selected level, a profile or a selected weapon there is nothing to compare, so
    // nothing blocks.
    if (!selected || !profile || !profile->SelectedWeapon()) {
        return false;
    }
    return selected->HasRecommendedWeaponCategory(profile->SelectedWeapon()->WeaponCategory());
}

}  // namespace quorrel
