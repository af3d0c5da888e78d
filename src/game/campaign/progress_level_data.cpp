/*
 * Picks a level's scene, mission code and picture by the player's test group, all through
 * ChooseVariant, and cuts the reward of a completed level.
 */
#include "game/campaign/progress_level_data.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"

namespace quorrel {

const engine::Registered<NormalLevelData, SpecialLevelData> registered;

void ProgressLevelData::Describe(engine::Type<ProgressLevelData>& type) {
    type.Base<LevelData>();
    type.Field("missionInfo", &ProgressLevelData::_missionInfo);
}

std::string ProgressLevelData::SceneName() const {
    return ChooseVariant(_missionInfo.SceneName(), _missionInfo.ABSceneNames());
}

std::string ProgressLevelData::MissionCode() const {
    return ChooseVariant(_missionInfo.MissionCode(), _missionInfo.ABMissionCodes());
}

RewardsData::Info ProgressLevelData::MissionReward() const {
    // A replay multiplies the base reward by 0.1, so an amount of 200 counts as 20.
    return IsCompleted() ? BaseMissionReward() * ReplayRewardReduction : BaseMissionReward();
}

const std::string& ProgressLevelData::ChooseVariant(const std::string& plain,
                                                    const std::vector<std::string>& variants) {
    const auto group = static_cast<size_t>(App::RegionResorting());
    // Group 1 takes the second of two variants, but gets `plain` if only one is listed. The result
    // refers to one of the arguments, so they must outlive its use.
    return group < variants.size() ? variants[group] : plain;
}

// _mustUseVantor isn't a described field: it is false until SetMustUseVantor changes it.
void SpecialLevelData::Describe(engine::Type<SpecialLevelData>& type) {
    type.Base<ProgressLevelData>();
    type.Field("pictureName", &SpecialLevelData::_pictureName);
    type.Field("abPictureNames", &SpecialLevelData::_abPictureNames);
}

std::vector<WeaponCategory> SpecialLevelData::AllowedWeaponCategories() const {
    // The flag replaces the authored categories altogether instead of narrowing them.
    return _mustUseVantor ? std::vector{WeaponCategory::VantorRifle} : LevelData::AllowedWeaponCategories();
}

engine::Ref<engine::Texture> SpecialLevelData::Picture() const {
    return App::Bundles()->LoadAsset<engine::Texture>(ChooseVariant(_pictureName, _abPictureNames));
}

}  // namespace quorrel
