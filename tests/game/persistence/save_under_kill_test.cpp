#include <csignal>
#include <cstdlib>
#include <random>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/host.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

// The saving process is this program again, running the disabled test below, so that it starts as fresh as a game.
constexpr const char* FolderVariable = "QUORREL_SAVING_FOLDER";
constexpr const char* OutputVariable = "QUORREL_SAVING_OUTPUT";
// ./check --deep raises it to 500.
constexpr const char* RunsVariable = "QUORREL_KILLED_RUNS";
constexpr int DefaultRuns = 30;
constexpr int MaxLifeMs = 1500;
constexpr int MaxSavingMs = 300;
constexpr int StartUpLimitMs = 30000;

int Runs() {
    const char* runs = std::getenv(RunsVariable);
    return runs ? std::atoi(runs) : DefaultRuns;
}

/// Starts the saving process. It writes each amount that it has saved to the pipe, as a line.
pid_t StartSaving(const std::filesystem::path& folder, int output) {
    const pid_t child = fork();
    if (child == 0) {
        setenv(FolderVariable, folder.c_str(), 1);
        setenv(OutputVariable, std::to_string(output).c_str(), 1);
        execl("/proc/self/exe", "saving", "--gtest_filter=SaveUnderKillTest.DISABLED_SavesUntilKilled",
              "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

class SaveUnderKillTest : public support::GameTest {};

/// Reads what the pipe holds, lets the process live for a random while, kills it, and gives the last amount that it
/// reported saved, or -1. One run in five is killed at any moment of its life, start-up included; the others at a
/// random moment once they have begun to save, which is then nearly always in the middle of a save.
int64_t KillAtRandom(pid_t child, int input, std::mt19937& random) {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    const bool anyMoment = std::uniform_int_distribution(0, 4)(random) == 0;
    const milliseconds wait(std::uniform_int_distribution(0, anyMoment ? MaxLifeMs : MaxSavingMs)(random));
    std::string received;
    const auto readAvailable = [&](int timeoutMs) {
        pollfd ready{input, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t count = read(input, buffer, sizeof buffer);
        if (count > 0) {
            received.append(buffer, static_cast<size_t>(count));
        }
        return count > 0;
    };
    if (!anyMoment) {
        for (const auto latest = steady_clock::now() + milliseconds(StartUpLimitMs);
             received.find('\n') == std::string::npos && steady_clock::now() < latest;) {
            readAvailable(1);
        }
    }
    for (const auto deadline = steady_clock::now() + wait; steady_clock::now() < deadline;) {
        readAvailable(1);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (readAvailable(0)) {
    }
    // Only whole lines count: a number cut short by the kill was not reported.
    const size_t end = received.rfind('\n');
    if (end == std::string::npos) {
        return -1;
    }
    const size_t start = end == 0 ? std::string::npos : received.rfind('\n', end - 1);
    const size_t first = start == std::string::npos ? 0 : start + 1;
    return std::stoll(received.substr(first, end - first));
}

TEST_F(SaveUnderKillTest, EveryRestartHasTheLastCompletedSaveOrALaterOne) {
    std::mt19937 random(7);
    const std::filesystem::path saves = folder / "saves";
    options.folders.data = saves;
    int64_t reported = 0;
    int runsThatSaved = 0;
    for (int run = 0; run < Runs(); ++run) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = StartSaving(saves, pipeEnds[1]);
        ASSERT_GT(child, 0);
        close(pipeEnds[1]);
        const int64_t last = KillAtRandom(child, pipeEnds[0], random);
        close(pipeEnds[0]);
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
    EXPECT_GT(runsThatSaved, Runs() / 2);
}

/// Counts the coins up from those of the save it finds, saving each amount, until it is killed.
TEST_F(SaveUnderKillTest, DISABLED_SavesUntilKilled) {
    const char* saves = std::getenv(FolderVariable);
    const char* output = std::getenv(OutputVariable);
    ASSERT_TRUE(saves && output);
    options.folders.data = saves;
    Reboot();
    desktop::InstallServices();
    StartApp();
    const int out = std::atoi(output);
    for (int64_t amount = App::User()->SoftCurrency() + 1;; ++amount) {
        App::User()->SetSoftCurrency(amount);
        if (App::SaveGame()) {
            const std::string line = std::to_string(amount) + "\n";
            ASSERT_EQ(write(out, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        }
        if (amount % 8 == 0) {
            RunFrames();
        }
    }
}

}  // namespace
}  // namespace quorrel
