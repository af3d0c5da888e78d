#include "game_support/killed_runs.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {
namespace {

constexpr const char* OutputVariable = "QUORREL_KILLED_OUTPUT";
constexpr const char* RunsVariable = "QUORREL_KILLED_RUNS";
constexpr int StartUpLimitMs = 30000;

}  // namespace

KilledRuns::KilledRuns(std::string test, std::vector<std::pair<std::string, std::string>> environment)
    : _test(std::move(test)), _environment(std::move(environment)) {}

int KilledRuns::Runs(int defaultRuns) {
    const char* runs = std::getenv(RunsVariable);
    return runs ? std::atoi(runs) : defaultRuns;
}

int KilledRuns::Output() {
    const char* output = std::getenv(OutputVariable);
    return output ? std::atoi(output) : -1;
}

void KilledRuns::Report(int64_t number) {
    const std::string line = std::to_string(number) + "\n";
    if (write(Output(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        std::fputs("The killed run's report could not be written\n", stderr);
        std::_Exit(1);
    }
}

int64_t KilledRuns::KillAtRandom(std::mt19937& random, int maxLifeMs, int maxWorkMs) const {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    int ends[2];
    if (pipe(ends) != 0) {
        return -1;
    }
    const std::string filter = "--gtest_filter=" + _test;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        for (const auto& [name, value] : _environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        setenv(OutputVariable, std::to_string(ends[1]).c_str(), 1);
        execl("/proc/self/exe", "killed", filter.c_str(), "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    const int input = ends[0];

    const bool anyMoment = std::uniform_int_distribution(0, 4)(random) == 0;
    const milliseconds wait(std::uniform_int_distribution(0, anyMoment ? maxLifeMs : maxWorkMs)(random));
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
    close(input);
    // Only whole lines count: a number cut short by the kill was not reported.
    const size_t end = received.rfind('\n');
    if (end == std::string::npos) {
        return -1;
    }
    const size_t start = end == 0 ? std::string::npos : received.rfind('\n', end - 1);
    const size_t first = start == std::string::npos ? 0 : start + 1;
    return std::stoll(received.substr(first, end - first));
}

}  // namespace support
