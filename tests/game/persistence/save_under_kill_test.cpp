#include <algorithm>
#include <cstdlib>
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
constexpr int MaxLifeMs = 1500;
constexpr int MaxSavingMs = 300;

class SaveUnderKillTest : public support::GameTest {};

TEST_F(SaveUnderKillTest, EveryRestartHasTheLastCompletedSaveOrALaterOne) {
    std::mt19937 random(7);
    const std::filesystem::path saves = folder / "saves";
    options.folders.data = saves;
    const support::KilledRuns saving("SaveUnderKillTest.DISABLED_SavesUntilKilled", {{FolderVariable, saves}});
    const int runs = support::KilledRuns::Runs(DefaultRuns);
    int64_t reported = 0;
    int runsThatSaved = 0;
    for (int run = 0; run < runs; ++run) {
        const int64_t last = saving.KillAtRandom(random, MaxLifeMs, MaxSavingMs);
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

/// Counts the coins up from those of the save it finds, saving each amount, until it is killed.
TEST_F(SaveUnderKillTest, DISABLED_SavesUntilKilled) {
    const char* saves = std::getenv(FolderVariable);
    ASSERT_TRUE(saves && support::KilledRuns::Output() >= 0);
    options.folders.data = saves;
    Reboot();
    desktop::InstallServices();
    StartApp();
    for (int64_t amount = App::User()->SoftCurrency() + 1;; ++amount) {
        App::User()->SetSoftCurrency(amount);
        if (App::SaveGame()) {
            support::KilledRuns::Report(amount);
        }
        if (amount % 8 == 0) {
            RunFrames();
        }
    }
}

}  // namespace
}  // namespace quorrel
