#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include <httplib.h>

#include "desktop/host.h"
#include "engine/base/temporary_folder.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/killed_runs.h"
#include "game_support/services_content.h"
#include "game_support/services_test.h"
#include "services/server.h"

namespace quorrel {
namespace {

using engine::Json;

constexpr const char* FolderVariable = "QUORREL_TOURNAMENT_FOLDER";
constexpr const char* ServiceVariable = "QUORREL_TOURNAMENT_SERVICE";
constexpr int DefaultRuns = 8;
// The levels, each saved and synced, that make up the work whose window the kills fall in.
constexpr int LevelsOfTheWork = 4;
// Points of each level in the runs; the coins count them too, in the same save.
constexpr int PointsOfALevel = 7;

/// The game's tournament on a data folder and a tournament service that outlive the games killed on them.
class TournamentUnderKillTest : public support::ServicesTest {
protected:
    void Start(const std::filesystem::path& data, const std::string& service) {
        options.folders.data = data;
        SetService("environments", Json::Object{{"tournament", Json::Object{{"staging", service}}}});
        Reboot();
        desktop::InstallServices();
        StartApp();
        if (Manager().Player().Name().empty()) {
            Manager().SetPlayerName("Ann");
        }
    }

    TournamentManager& Manager() { return *App::TournamentManager(); }

    bool Sync() {
        std::optional<bool> result;
        Manager().SyncPlayer([&](bool success, bool) { result = success; });
        return WaitUntil([&] { return result.has_value(); }) && *result;
    }
};

TEST_F(TournamentUnderKillTest, KilledAroundItsScoreSyncTheServiceCountsEverySavedPointOnce) {
    engine::TemporaryFolder serviceData;
    services::Server server(
        services::ServerOptions{.dataFolder = serviceData.Path(),
                                .contentFolder = engine::Folders::InstalledContent().front() / "services",
                                .picturesFolder = engine::Folders::InstalledContent().back() / "textures",
                                .now = clock.UtcNow()});
    const std::filesystem::path data = folder / "game";
    const std::string service = server.Url() + "tournament/";
    const support::KilledRuns games("TournamentUnderKillTest.DISABLED_EarnsAndSyncsUntilKilled",
                                    {{FolderVariable, data}, {ServiceVariable, service}});
    std::mt19937 random(11);
    const std::optional<support::KilledRuns::Window> window = games.Measure();
    ASSERT_TRUE(window) << "an unkilled run did not sync its levels";
    std::cout << "tournament under kill: " << window->start.count() << " ms to start, " << window->work.count()
              << " ms of syncing\n";
    const int runs = support::KilledRuns::Runs(DefaultRuns);
    int64_t reported = 0;
    int runsThatSynced = 0;
    for (int run = 0; run < runs; ++run) {
        const int64_t last = games.KillAtRandom(random, *window);
        runsThatSynced += last > reported;
        reported = std::max(reported, last);

        Start(data, service);
        const int64_t earned = App::User()->SoftCurrency();
        ASSERT_GE(earned, reported) << "after run " << run;
        reported = earned;
        ASSERT_TRUE(Sync()) << "after run " << run;
        if (earned > 0) {
            ASSERT_EQ(support::TournamentServiceScore(server, Manager().Player().Id.value_or("")), earned)
                << "after run " << run;
            EXPECT_EQ(Manager().Player().SyncedScore(), earned) << "after run " << run;
        }
        // A game left running here would save over the next run's work when it quits.
        Reboot();
    }
    EXPECT_GT(runsThatSynced, runs / 2);
}

/// Plays levels that each earn the tournament's points and as many coins, saving and syncing after each, until it is
/// killed. It reports the coins of each save, and the work's end after a few levels.
TEST_F(TournamentUnderKillTest, DISABLED_EarnsAndSyncsUntilKilled) {
    const char* data = std::getenv(FolderVariable);
    const char* service = std::getenv(ServiceVariable);
    ASSERT_TRUE(data && service && support::KilledRuns::Output() >= 0);
    Start(data, service);
    for (int level = 1;; ++level) {
        Manager().Player().UnsyncedEarnedPoints += PointsOfALevel;
        App::User()->SetSoftCurrency(App::User()->SoftCurrency() + PointsOfALevel);
        if (App::SaveGame()) {
            support::KilledRuns::Report(App::User()->SoftCurrency());
        }
        Sync();
        if (level == LevelsOfTheWork) {
            support::KilledRuns::ReportEnd();
        }
    }
}

}  // namespace
}  // namespace quorrel
