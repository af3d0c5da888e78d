#pragma once

#include <string>
#include <vector>

#include "game/campaign/rewards_data.h"
#include "game/shooter/powerups.h"
#include "game/weapons/weapon_params.h"

namespace quorrel {

class WeaponData;

/// One playable mission of a level, as authored: `LevelData::MissionInfo`. Its code is the prefix of its text keys.
class MissionInfo {
public:
    static void Describe(engine::Type<MissionInfo>& type);

    const std::string& SceneName() const { return _sceneName; }
    const std::string& MissionCode() const { return _missionCode; }
    /// Both are indexed by the player's group in the test of region orders.
    const std::vector<std::string>& ABSceneNames() const { return _abSceneNames; }
    const std::vector<std::string>& ABMissionCodes() const { return _abMissionCodes; }
    /// The scene brings its own surroundings, instead of being added to the region's.
    bool SceneryDetached() const { return _sceneryDetached; }
    bool SceneryShared() const { return _sceneryShared; }

    const RewardsData::Info& MissionReward() const { return _missionReward; }
    int EnergyCostBias() const { return _energyCostBias; }
    const WeaponParams& WeaponRequirements() const { return _weaponRequirements; }
    /// Empty for any.
    const std::vector<WeaponCategory>& AllowedWeaponCategories() const { return _allowedWeaponCategories; }
    Player::Powerup::Powerups RecommendedPowerup() const { return _recommendedPowerup; }

    /// The weapon that the mission hands the player. None if it names none, or no weapon of the inventory.
    engine::Ref<WeaponData> WeaponOverride() const;
    /// It is used even if the player has a weapon of their own.
    bool OverrideAlways() const { return _overrideAlways; }
    void SetOverrideAlways(bool always) { _overrideAlways = always; }
    bool OverrideIsUpgraded() const { return _overrideIsUpgraded; }
    void SetOverrideIsUpgraded(bool upgraded) { _overrideIsUpgraded = upgraded; }

private:
    std::string _sceneName;
    std::string _missionCode;
    std::vector<std::string> _abSceneNames;
    std::vector<std::string> _abMissionCodes;
    bool _sceneryDetached = false;
    bool _sceneryShared = true;
    RewardsData::Info _missionReward;
    int _energyCostBias = 0;
    WeaponParams _weaponRequirements;
    std::vector<WeaponCategory> _allowedWeaponCategories;
    Player::Powerup::Powerups _recommendedPowerup = Player::Powerup::Powerups::None;
    std::string _weaponOverrideId;
    bool _overrideAlways = false;
    bool _overrideIsUpgraded = false;
};

}  // namespace quorrel
