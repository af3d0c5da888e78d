#pragma once

#include "engine/scene/component.h"

namespace quorrel {
class LevelData;
class RegionData;
}  // namespace quorrel

/// What the menus' guide asks about the player before it points anything out. Each question reads the profile as it
/// is now. A player with no weapon beats no level, and falls short of none.
namespace quorrel::Menu::Guide {

/// The remote configuration's section "MenuFlow".
struct MenuFlowConfig {
    static void Describe(engine::Type<MenuFlowConfig>& type);
    static MenuFlowConfig GetConfig();

    /// 1 preselects the story on the map. 2 does too, but sends a player who is stuck to the repeatable missions. Any
    /// other value only does the latter.
    int grindFlowType = 1;
};

/// These count as `StoryProgress` does.
constexpr int FirstMapMission = 3;
constexpr int FirstSpecOpsProgress = 5;
constexpr int LastStoryMission = 21;

RegionData& FirstRegion();
RegionData& TopRegion();
/// The place, from 0, of the furthest story mission that is open in the first city.
int StoryProgress();
bool HasWonFirstContract();
/// The first city's story stops at its lock until a contract is won there. Once a later city is open, it does not.
bool StoryAwaitsFirstContract();
bool HasWonFirstSpecOps();

/// The equipped weapon can take that level on as it is.
bool IsWeaponFit(const LevelData& level);
bool UpgradeRecommended();
bool CanNotifyArsenal();
bool CanPlayFirstSpecOps();
bool CanPlaySpecOps();
bool ShouldSelectSpecOps();
bool ShouldSelectStory();
bool ShouldPlayRepetition();
bool ShouldShowWantedTutorial();

}  // namespace quorrel::Menu::Guide
