#include "game/content/bundles/bundles.h"
#include "game_support/downloaded_city.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

/// The game with a second city that does not ship with it, and that has been downloaded.
class RegionBundles : public support::DownloadedCityTest {
protected:
    RegionBundles() { StartWithoutTheCity(); }

    /// Whether the city's two bundles outlast a sweep.
    static bool OutlastsSweep() {
        CacheTheCity();
        App::Bundles()->DeleteUnusedBundles();
        const bool scenery = App::Bundles()->HasDownloadedBundle("SceneryDowntown");
        EXPECT_EQ(App::Bundles()->HasDownloadedBundle("RegionScenesDowntown"), scenery);
        return scenery;
    }
};

TEST_F(RegionBundles, ACityIsKeptFromJustBeforeThePlayerGetsThereUntilJustAfter) {
    const User::RegionList& regions = App::User()->Regions();
    support::WinLevels(regions[0]->SpecialLevels(), 3);
    EXPECT_FALSE(OutlastsSweep());
    support::WinLevels(regions[0]->SpecialLevels(), 4);
    EXPECT_TRUE(OutlastsSweep());
    support::WinLevels(regions[0]->SpecialLevels());
    support::WinLevels(regions[1]->SpecialLevels());
    EXPECT_TRUE(OutlastsSweep());
    support::WinLevels(regions[2]->SpecialLevels(), 1);
    EXPECT_FALSE(OutlastsSweep());
    regions[1]->SetIsRequested(true);
    EXPECT_TRUE(OutlastsSweep());
}

}  // namespace
}  // namespace quorrel
