/*
 * Prepares a game whose second city is left out of the build, by overriding its region file and
 * the bundle manifest before the application root starts. `CacheTheCity` asks that running
 * application for the city's bundles, so it comes after `StartWithoutTheCity`.
 */
#include "game_support/downloaded_city.h"

#include <filesystem>
#include <string>

#include "engine/assets/content_files.h"
#include "engine/assets/streaming_assets.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"

namespace support {

using quorrel::App;
using quorrel::Bundles;

void DownloadedCityTest::StartWithoutTheCity() {
    std::string region = engine::ContentFiles::Read("data/RegionsData/Downtown.json");
    const std::string included = R"("includeInBuild": true,)";
    // If the region file no longer holds exactly this text, `find` gives `npos` and `erase`
    // throws, so the test can't go on with the city still included.
    WriteContent("data/RegionsData/Downtown.json", region.erase(region.find(included), included.size()));
    folder.Write("streaming/Bundles/Manifest",
                 R"({"Bundles": [{"Name": "SceneryDowntown"}, {"Name": "RegionScenesDowntown"}]})");
    engine::StreamingAssets::SetPath(folder / "streaming");
    StartApp();
    EXPECT_TRUE(WaitUntil([] { return App::Bundles()->ManifestReady(); }));
}

void DownloadedCityTest::CacheTheCity() {
    const quorrel::BundleGroup group = App::Bundles()->GetRegionBundles(*App::User()->Regions()[1]);
    for (const Bundles::Bundle* bundle : group) {
        // An empty folder named by the bundle's code stands for a cached bundle.
        std::filesystem::create_directories(Bundles::CachePath() / Bundles::BundleCode(*bundle));
    }
}

}  // namespace support
