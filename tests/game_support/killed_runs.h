#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace support {

/// Runs a game that a test kills at random moments: the game is this test program again, running one disabled test,
/// so that it starts as fresh as a game does. It tells what it has done as numbers, one to a line, on a pipe: its
/// first number says that its work has begun, and `ReportEnd` that the work is done.
///
/// The moments to kill at are drawn from a window measured on one run of the same child that is not killed, so that
/// on a slow or busy machine the kills still fall in the middle of the work.
class KilledRuns {
public:
    /// How long an unkilled run took: from its start to its first report, and from there to the end of its work.
    struct Window {
        std::chrono::milliseconds start;
        std::chrono::milliseconds work;
    };

    /// `test` is the disabled test's full name; `environment` is what the child finds in its environment besides the
    /// pipe's end, which it reads with `Output`.
    KilledRuns(std::string test, std::vector<std::pair<std::string, std::string>> environment);

    /// The number of runs: `QUORREL_KILLED_RUNS`, or `defaultRuns`. ./check --deep raises it.
    static int Runs(int defaultRuns);
    /// In the child: the pipe's end on which it reports.
    static int Output();
    /// In the child: writes one number to the pipe as a line, or stops the child if it cannot.
    static void Report(int64_t number);
    /// In the child: tells that its work is done. It may go on working or wait to be killed.
    static void ReportEnd();

    /// Starts a child, lets it work to its end and kills it then. None if it stopped without reporting its end, or
    /// reported none within a few minutes.
    std::optional<Window> Measure() const;

    /// Starts a child, lets it live for a random while, kills it, and gives the last number it reported, or -1. One
    /// run in five is killed at any moment of the window, start-up included; the others at a random moment of the
    /// work's part of it, counted from their first report.
    int64_t KillAtRandom(std::mt19937& random, const Window& window) const;

private:
    /// A child that has started, and the pipe's end on which the parent hears it.
    struct Child {
        pid_t process;
        int input;
    };

    Child Start() const;

    std::string _test;
    std::vector<std::pair<std::string, std::string>> _environment;
};

}  // namespace support
