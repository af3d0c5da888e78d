/*
 * Works out from the profile, the level lists and the remote configuration what the player can do
 * next, and keeps no state of its own. Most answers start from whether the equipped weapon, with
 * its upgrades, is enough for a level. `IsStuck` and `HasOnlyContractsLeft` combine such checks
 * for the furthest region, and the public functions weigh them against the flow type and the
 * aggressive variant.
 */
#include "game/ui/guide/guide_rules.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Menu::Guide {
namespace {

constexpr int StoryOnlyFlow = 1;
constexpr int StoryThenGrindFlow = 2;

bool IsAggressive() {
    return App::ShouldShowWantedAggressiveTutorials();
}

bool Beats(const LevelData& level) {
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    return weapon && level.IsWeaponEnough(weapon->UpgradedParams());
}

// Not simply the opposite of `Beats`: without a weapon both are false.
bool FallsShortOf(const LevelData& level) {
    return App::User()->SelectedWeapon() && !Beats(level);
}

// A part without a cost in coins is not affordable. A cost of 500 is met by exactly 500 coins.
bool IsAffordable(const UpgradableWeaponPart& part) {
    const std::optional<int64_t> cost = part.SoftCurrencyCost();
    return cost && *cost <= App::User()->SoftCurrency();
}

/// Neither the story nor the Spec Ops can go on, and the coins buy no upgrade.
bool IsStuck() {
    // The order matters: `FallsShortOf` is true only with a weapon selected, and the last
    // condition dereferences that weapon.
    return FallsShortOf(*TopRegion().NormalLevels().Top()) && FallsShortOf(*TopRegion().SpecialLevels().Top()) &&
           std::ranges::none_of(App::User()->SelectedWeapon()->PartsUpgrades(), IsAffordable);
}

bool HasOnlyContractsLeft() {
    return IsAggressive() && TopRegion().NormalLevels().IsAllCompleted() &&
           TopRegion().SpecialLevels().IsAllCompleted();
}

}  // namespace

void MenuFlowConfig::Describe(engine::Type<MenuFlowConfig>& type) {
    type.Field("GrindFlowType", &MenuFlowConfig::grindFlowType);
}

MenuFlowConfig MenuFlowConfig::GetConfig() {
    return *Ovix::Modules::RemoteConfig::Get<MenuFlowConfig>("MenuFlow");
}

RegionData& FirstRegion() {
    return *App::User()->Regions()[0];
}

RegionData& TopRegion() {
    return *App::User()->Regions().Top();
}

int StoryProgress() {
    return FirstRegion().NormalLevels().Top()->Number();
}

bool HasWonFirstContract() {
    return FirstRegion().MainRepetitionLevelData()->NumberOfWins() > 0;
}

bool StoryAwaitsFirstContract() {
    // Compares addresses, so this holds only while the first region is itself the furthest one.
    return !HasWonFirstContract() && &TopRegion() == &FirstRegion();
}

bool HasWonFirstSpecOps() {
    return FirstRegion().SpecialLevels().IsLevelComplete(0);
}

bool IsWeaponFit(const LevelData& level) {
    return Beats(level) && !level.HasRecommendedWeaponCategory(App::User()->SelectedWeapon()->WeaponCategory());
}

bool UpgradeRecommended() {
    const engine::Ref<LevelData> level = App::User()->Regions().SelectedLevel();
    // Progress 3 is still too early; the advice starts at 4, and needs a selected level.
    return level && StoryProgress() > FirstMapMission && FallsShortOf(*level);
}

bool CanNotifyArsenal() {
    return !App::User()->ArsenalNotify() && FirstRegion().SpecialLevels().Top()->Number() > 0;
}

bool CanPlayFirstSpecOps() {
    // Below 5 the answer is no, and from 21 it is yes whatever the weapon or money. From 5 to 20
    // it depends on the money in the aggressive variant, and on the weapon otherwise.
    if (StoryProgress() < FirstSpecOpsProgress) {
        return false;
    }
    if (StoryProgress() >= LastStoryMission) {
        return true;
    }
    const LevelData& first = *FirstRegion().SpecialLevels()[0];
    return IsAggressive() ? App::User()->HasMoneyForLevel(first) : Beats(first);
}

bool CanPlaySpecOps() {
    return Beats(*TopRegion().SpecialLevels().Top());
}

bool ShouldSelectSpecOps() {
    if (HasOnlyContractsLeft()) {
        return false;
    }
    if (CanPlaySpecOps()) {
        return true;
    }
    // With too weak a weapon, only the aggressive variant still picks the Spec Ops: when the story
    // is completed, or when the player has the money for the level.
    return IsAggressive() && (TopRegion().NormalLevels().IsAllCompleted() ||
                              App::User()->HasMoneyForLevel(*TopRegion().SpecialLevels().Top()));
}

bool ShouldSelectStory() {
    const int flow = MenuFlowConfig::GetConfig().grindFlowType;
    return !HasOnlyContractsLeft() && (flow == StoryOnlyFlow || flow == StoryThenGrindFlow);
}

bool ShouldPlayRepetition() {
    // Flow type 1 rules this out even for a stuck player, while 2 and other values let `IsStuck`
    // decide.
    return MenuFlowConfig::GetConfig().grindFlowType != StoryOnlyFlow && IsStuck();
}

bool ShouldShowWantedTutorial() {
    return IsAggressive() && IsStuck();
}

}  // namespace quorrel::Menu::Guide
