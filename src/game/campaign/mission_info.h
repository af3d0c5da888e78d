#pragma once

#include <string>
#include <vector>

#include "game/campaign/rewards_data.h"
#include "game/shooter/powerups.h"
#include "game/weapons/weapon_params.h"

namespace quorrel {

class WeaponData;

/// One playable mission of a level, known as `LevelData::MissionInfo`. A plain value, authored in the level's file.
class LevelMissionInfo {
public:
    static void Describe(engine::Type<LevelMissionInfo>& type);

    const std::string& SceneName() const { return _sceneName; }
    /// Its identity, and the start of the keys of its texts.
    const std::string& MissionCode() const { return _missionCode; }
    /// Both by the player's group in the test of mission orders; 0 is for those without one.
    const std::vector<std::string>& ABSceneNames() const { return _abSceneNames; }
    const std::vector<std::string>& ABMissionCodes() const { return _abMissionCodes; }
    /// It is played without the city's scene.
    bool SceneryDetached() const { return _sceneryDetached; }
    /// A detached scene lies in the bundles that all cities share.
    bool SceneryShared() const { return _sceneryShared; }

    const RewardsData::Info& MissionReward() const { return _missionReward; }
    /// As authored, but with `defaultXP` if that is no experience, and without what only the arena pays.
    RewardsData::Info BaseReward(int defaultXP) const;
    int EnergyCostBias() const { return _energyCostBias; }

    const WeaponParams& WeaponRequirements() const { return _weaponRequirements; }
    /// Empty for any.
    const std::vector<WeaponCategory>& AllowedWeaponCategories() const { return _allowedWeaponCategories; }
    Player::Powerup::Powerups RecommendedPowerup() const { return _recommendedPowerup; }

    /// The weapon that the mission forces; none also if the inventory has no such weapon.
    engine::Ref<WeaponData> WeaponOverride() const;
    bool OverrideAlways() const { return _overrideAlways; }
    void SetOverrideAlways(bool always) { _overrideAlways = always; }
    bool OverrideIsUpgraded() const { return _overrideIsUpgraded; }
    void SetOverrideIsUpgraded(bool upgraded) { _overrideIsUpgraded = upgraded; }

private:
    bool _overrideAlways = false;
    bool _overrideIsUpgraded = false;
    std::string _sceneName;
    std::vector<std::string> _abSceneNames;
    std::string _weaponOverrideId;
    bool _sceneryDetached = false;
    std::string _missionCode;
    std::vector<std::string> _abMissionCodes;
    RewardsData::Info _missionReward;
    WeaponParams _weaponRequirements;
    int _energyCostBias = 0;
    std::vector<WeaponCategory> _allowedWeaponCategories;
    Player::Powerup::Powerups _recommendedPowerup = Player::Powerup::Powerups::None;
    bool _sceneryShared = true;
};

}  // namespace quorrel
