/*
 * Checks which downloaded bundles survive when tournament weeks pass. The fixture rewrites the
 * installed content before the app starts: two cities no longer ship with the game, and three
 * copies of one week replace it in the tournament hub. It then marks all their bundles as
 * downloaded, and the test compares what is left after each way of deleting.
 */
#include "engine/assets/content_files.h"
#include "engine/assets/streaming_assets.h"
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

/// The game with the arena, two cities that do not ship with it, and three tournament weeks, the first of them the
/// current one, whose bundles have all been downloaded.
class TournamentBundles : public support::GameTest {
protected:
    // The same order as the weeks written into the hub, so Desert is the current one. Cached lists
    // its names in this order too.
    static constexpr const char* Cities[] = {"Desert", "Arena", "Downtown"};

    TournamentBundles() {
        Edition::Current().tournaments = true;
        Edition::Current().pvpArena = true;
        for (const std::string region : {"Downtown", "Desert"}) {
            std::string data = engine::ContentFiles::Read("data/RegionsData/" + region + ".json");
            const std::string included = R"("includeInBuild": true,)";
            // The text must be present in the region's file: if find failed, erase would throw for
            // a position past the end.
            WriteContent("data/RegionsData/" + region + ".json", data.erase(data.find(included), included.size()));
        }
        const std::string week = engine::ContentFiles::Read("data/tournament/HarbourWeek.json");
        std::string manifest;
        for (const std::string city : Cities) {
            std::string copy = week;
            // "SceneryHarbour" has 14 characters, and its first occurrence becomes, for example,
            // "SceneryDesert".
            copy.replace(copy.find("SceneryHarbour"), 14, "Scenery" + city);
            WriteContent("data/tournament/" + city + "Week.json", copy);
            // Each piece ends with a comma, which is valid only because the PvpScenes entry closes
            // the list further down.
            manifest += R"({"Name": "Scenery)" + city + R"("}, {"Name": "Tournament)" + city + R"(Scenes"}, )";
        }
        std::string hub = engine::ContentFiles::Read("templates/core/Tournament.json");
        const std::string weeks = R"("tournament/HarbourWeek")";
        WriteContent("templates/core/Tournament.json",
                     hub.replace(hub.find(weeks), weeks.size(),
                                 R"("tournament/DesertWeek", "tournament/ArenaWeek", "tournament/DowntownWeek")"));
        folder.Write("streaming/Bundles/Manifest", R"({"Bundles": [)" + manifest + R"({"Name": "PvpScenes"}]})");
        engine::StreamingAssets::SetPath(folder / "streaming");
        StartApp();
        EXPECT_TRUE(WaitUntil([] { return App::Bundles()->ManifestReady(); }));
        bundles = App::Bundles();
        Bundles::Names names{"PvpScenes"};
        for (const std::string city : Cities) {
            names.insert(names.end(), {"Scenery" + city, "Tournament" + city + "Scenes"});
        }
        for (const Bundles::Bundle* bundle : bundles->GetBundlesByName(names)) {
            // An empty folder under the bundle's code is enough for HasDownloadedBundle, so
            // nothing is fetched. The manifest has to be ready first, as the bundles are looked up
            // in it.
            std::filesystem::create_directories(Bundles::CachePath() / Bundles::BundleCode(*bundle));
        }
    }

    /// The cities, then the tournament missions, that are still in the cache.
    std::string Cached() const {
        std::string cached;
        for (const std::string kind : {"Scenery", "Tournament"}) {
            for (const std::string city : Cities) {
                const std::string name = kind == "Scenery" ? kind + city : kind + city + "Scenes";
                // Every name is followed by a space, the last one too, so the expected strings end
                // with one.
                cached += bundles->HasDownloadedBundle(name) ? name + " " : "";
            }
        }
        return cached;
    }

    engine::Ref<Bundles> bundles;
};

TEST_F(TournamentBundles, TheSweepDeletesThePastWeeksButKeepsTheCitiesStillPlayed) {
    ASSERT_EQ(App::TournamentManager()->CurrentWeekScenery()->SceneName(), "Desert");
    // The current week's scenery is refused, so all six bundles remain.
    bundles->TryUncacheScenery(App::TournamentManager()->CurrentWeekScenery().Pointer());
    EXPECT_EQ(Cached(),
              "SceneryDesert SceneryArena SceneryDowntown TournamentDesertScenes TournamentArenaScenes "
              "TournamentDowntownScenes ");
    bundles->DeleteUnusedBundles();
    // Desert keeps both its bundles as the current week. The arena loses its tournament scenes but
    // keeps its scenery, and Downtown loses both.
    EXPECT_EQ(Cached(), "SceneryDesert SceneryArena TournamentDesertScenes ");
    EXPECT_TRUE(bundles->HasDownloadedBundle("PvpScenes"));
}

}  // namespace
}  // namespace quorrel
