#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "desktop/host.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game_support/game_test.h"
#include "game_support/killed_runs.h"

namespace quorrel {
namespace {

constexpr const char* FolderVariable = "QUORREL_SAVING_FOLDER";
constexpr int DefaultRuns = 30;
// The saves that make up the work whose window the kills fall in: a few frames' worth.
constexpr int64_t SavesOfTheWork = 40;

class SaveUnderKillTest : public support::GameTest {};

TEST_F(SaveUnderKillTest, EveryRestartHasTheLastCompletedSaveOrALaterOne) {
    std::mt19937 random(7);
    const std::filesystem::path saves = folder / "saves";
    options.folders.data = saves;
    const support::KilledRuns saving("SaveUnderKillTest.DISABLED_SavesUntilKilled", {{FolderVariable, saves}});
    const std::optional<support::KilledRuns::Window> window = saving.Measure();
    ASSERT_TRUE(window) << "an unkilled run did not save its coins";
    std::cout << "save under kill: " << window->start.count() << " ms to start, " << window->work.count()
              << " ms of saving\n";
    const int runs = support::KilledRuns::Runs(DefaultRuns);
    int64_t reported = 0;
    int runsThatSaved = 0;
    for (int run = 0; run < runs; ++run) {
        const int64_t last = saving.KillAtRandom(random, *window);
        runsThatSaved += last > reported;
        reported = std::max(reported, last);

        Relaunch();
        const int64_t loaded = App::User()->SoftCurrency();
        ASSERT_GE(loaded, reported) << "after run " << run;
        reported = loaded;
        // A game left running here would save over the next run's work when it quits.
        Reboot();
    }
    // Most runs are killed while saving, when they have saved something already.
    EXPECT_GT(runsThatSaved, runs / 2);
}

/// Counts the coins up from those of the save it finds, saving each amount, until it is killed. Its work is done after
/// a number of saves.
TEST_F(SaveUnderKillTest, DISABLED_SavesUntilKilled) {
    const char* saves = std::getenv(FolderVariable);
    ASSERT_TRUE(saves && support::KilledRuns::Output() >= 0);
    options.folders.data = saves;
    Reboot();
    desktop::InstallServices();
    StartApp();
    const int64_t first = App::User()->SoftCurrency() + 1;
    for (int64_t amount = first;; ++amount) {
        App::User()->SetSoftCurrency(amount);
        if (App::SaveGame()) {
            support::KilledRuns::Report(amount);
        }
        if (amount == first + SavesOfTheWork) {
            support::KilledRuns::ReportEnd();
        }
        if (amount % 8 == 0) {
            RunFrames();
        }
    }
}

}  // namespace
}  // namespace quorrel
