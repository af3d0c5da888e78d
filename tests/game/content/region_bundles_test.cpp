#include "engine/assets/content_files.h"
#include "engine/assets/streaming_assets.h"
#include "game/content/bundles/bundles.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

/// The game with a second city that does not ship with it, and that has been downloaded.
class RegionBundles : public support::GameTest {
protected:
    RegionBundles() {
        std::string region = engine::ContentFiles::Read("data/RegionsData/Downtown.json");
        const std::string included = R"("includeInBuild": true,)";
        WriteContent("data/RegionsData/Downtown.json", region.erase(region.find(included), included.size()));
        folder.Write("streaming/Bundles/Manifest",
                     R"({"Bundles": [{"Name": "SceneryDowntown"}, {"Name": "RegionScenesDowntown"}]})");
        engine::StreamingAssets::SetPath(folder / "streaming");
        StartApp();
        EXPECT_TRUE(WaitUntil([] { return App::Bundles()->ManifestReady(); }));
    }

    /// Whether the city's two bundles outlast a sweep.
    static bool OutlastsSweep() {
        const BundleGroup group = App::Bundles()->GetRegionBundles(*App::User()->Regions()[1]);
        for (const Bundles::Bundle* bundle : group) {
            std::filesystem::create_directories(Bundles::CachePath() / Bundles::BundleCode(*bundle));
        }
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
