#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace support {

/// Runs a game that a test kills at random moments: the game is this test program again, running one disabled test,
/// so that it starts as fresh as a game does. It tells what it has done as numbers, one to a line, on a pipe.
class KilledRuns {
public:
    /// `test` is the disabled test's full name; `environment` is what the child finds in its environment besides the
    /// pipe's end, which it reads with `Output`.
    KilledRuns(std::string test, std::vector<std::pair<std::string, std::string>> environment);

    /// The number of runs: `QUORREL_KILLED_RUNS`, or `defaultRuns`. ./check --deep raises it.
    static int Runs(int defaultRuns);
    /// In the child: the pipe's end on which it reports.
    static int Output();
    /// In the child: writes one number to the pipe as a line, or stops the child if it cannot.
    static void Report(int64_t number);

    /// Starts a child, lets it live for a random while, kills it, and gives the last number it reported, or -1. One
    /// run in five is killed at any moment of its life up to `maxLifeMs`, start-up included; the others at a random
    /// moment up to `maxWorkMs` after their first report, when they are nearly always in the middle of their work.
    int64_t KillAtRandom(std::mt19937& random, int maxLifeMs, int maxWorkMs) const;

private:
    std::string _test;
    std::vector<std::pair<std::string, std::string>> _environment;
};

}  // namespace support
