#include "engine/assets/content_files.h"
#include "engine/assets/streaming_assets.h"
#include "game/campaign/region_list.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

/// Tournaments on, and the second city, which does not ship with the game, downloaded by a player far from it.
class TournamentWeekBundlesTest : public support::GameTest {
protected:
    TournamentWeekBundlesTest() {
        Edition::Current().tournaments = true;
        std::string region = engine::ContentFiles::Read("data/RegionsData/Downtown.json");
        const std::string included = R"("includeInBuild": true,)";
        WriteContent("data/RegionsData/Downtown.json", region.erase(region.find(included), included.size()));
        folder.Write("streaming/Bundles/Manifest",
                     R"({"Bundles": [{"Name": "SceneryDowntown"}, {"Name": "RegionScenesDowntown"}]})");
        engine::StreamingAssets::SetPath(folder / "streaming");
        StartApp();
        EXPECT_TRUE(WaitUntil([] { return App::Bundles()->ManifestReady(); }));
        const BundleGroup group = App::Bundles()->GetRegionBundles(*App::User()->Regions()[1]);
        for (const Bundles::Bundle* bundle : group) {
            std::filesystem::create_directories(Bundles::CachePath() / Bundles::BundleCode(*bundle));
        }
    }
    ~TournamentWeekBundlesTest() override { Edition::Current().tournaments = false; }
};

TEST_F(TournamentWeekBundlesTest, ANewWeekSweepsTheCacheOfWhatThePlayerCannotReach) {
    TournamentManager& manager = *App::TournamentManager();
    manager.CheckTournamentStatus();
    EXPECT_TRUE(App::Bundles()->HasDownloadedBundle("SceneryDowntown")) << "the same week sweeps nothing";

    clock.Skip((manager.NextWeekStartTime() - clock.UtcNow()).TotalSeconds() + 60);
    manager.CheckTournamentStatus();
    EXPECT_FALSE(App::Bundles()->HasDownloadedBundle("SceneryDowntown"));
    EXPECT_FALSE(App::Bundles()->HasDownloadedBundle("RegionScenesDowntown"));
}

}  // namespace
}  // namespace quorrel
