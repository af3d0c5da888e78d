#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/downloaded_city.h"

namespace quorrel {
namespace {

/// Tournaments on, and the second city, which does not ship with the game, downloaded by a player far from it.
class TournamentWeekBundlesTest : public support::DownloadedCityTest {
protected:
    TournamentWeekBundlesTest() {
        Edition::Current().tournaments = true;
        StartWithoutTheCity();
        CacheTheCity();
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
