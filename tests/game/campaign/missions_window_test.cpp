/*
 * Checks when the map offers the video bonus: after nine normal missions or one special level in
 * the first city, and only while an open city is shown. The fixture stops at eight wins, one
 * short, so that each test supplies the deciding win itself.
 */
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "game/campaign/level_list.h"
#include "game/campaign/map/missions.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"

namespace quorrel::Menu {
namespace {

/// The menus, with the first city's first missions won.
class MissionsWindowTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartGame();
        support::WinLevels(First().NormalLevels(), 8);
    }

    static RegionData& First() { return *App::User()->Regions()[0]; }

    // Opens the map and refreshes it by hand, so that wins made since it was last shown are taken
    // into account. Reads the button's own switch, not whether its parents are visible.
    bool OffersVideo() {
        Control::Find()->ShowScreenByName("Map");
        RunSeconds(1);
        const engine::Ref<Missions> map = engine::Scenes::Find<Missions>();
        map->UpdateUI();
        return map->Owner().FindDescendant("WatchVideo")->ActiveSelf();
    }
};

// The video's bonus waits for the first city's ninth mission and shows only on a city that is open.
TEST_F(MissionsWindowTest, TheVideoBonusComesWithTheFirstCitysNinthMissionOnAnOpenCity) {
    EXPECT_FALSE(OffersVideo());
    support::WinLevels(First().NormalLevels(), 9);
    EXPECT_TRUE(OffersVideo());
    // The next city has to be locked here, or the hidden button would prove nothing.
    ASSERT_FALSE(App::User()->Regions()[1]->IsUnlocked());
    engine::Scenes::Find<Missions>()->NextRegion();
    RunSeconds(1);
    EXPECT_FALSE(engine::Scenes::Find<Missions>()->Owner().FindDescendant("WatchVideo")->ActiveSelf());
}

TEST_F(MissionsWindowTest, TheFirstSpecOpsLevelBringsTheVideoBonusToo) {
    First().SpecialLevels()[0]->Win();
    EXPECT_TRUE(OffersVideo());
}

}  // namespace
}  // namespace quorrel::Menu
