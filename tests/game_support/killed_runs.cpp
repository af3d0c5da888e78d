#include "game_support/killed_runs.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* OutputVariable = "QUORREL_KILLED_OUTPUT";
constexpr const char* RunsVariable = "QUORREL_KILLED_RUNS";
constexpr std::string_view EndLine = "end";
// How long a child may take to its first report, or to the end of the work being measured, before it counts as hung.
constexpr milliseconds StartUpLimit(60000);
constexpr milliseconds MeasureLimit(240000);

/// What a child has written so far on its pipe.
class Reports {
public:
    explicit Reports(int input) : _input(input) {}
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;
    ~Reports() { close(_input); }

    /// Reads what has come within the time given, if anything has. False if nothing has, or nothing more can come.
    bool Read(int timeoutMs) {
        pollfd ready{_input, POLLIN, 0};
        if (_closed || poll(&ready, 1, timeoutMs) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t count = read(_input, buffer, sizeof buffer);
        if (count > 0) {
            _received.append(buffer, static_cast<size_t>(count));
        }
        _closed = count == 0;
        return count > 0;
    }

    /// Reads for as long as `moment`, or until `stop` holds or the child has closed its end, as one that stopped on
    /// a failure has: it will report nothing more.
    template <class Stop>
    void ReadUntil(steady_clock::time_point moment, Stop stop) {
        while (!stop() && !_closed && steady_clock::now() < moment) {
            Read(1);
        }
    }

    bool Any() const { return _received.find('\n') != std::string::npos; }
    bool Ended() const { return _received.find(std::string(EndLine) + '\n') != std::string::npos; }

    /// The last number of a whole line: a number cut short by the kill was not reported. -1 for none.
    int64_t Last() const {
        int64_t last = -1;
        for (size_t start = 0, end; (end = _received.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = _received.substr(start, end - start);
            if (line != EndLine) {
                last = std::stoll(line);
            }
        }
        return last;
    }

private:
    int _input;
    std::string _received;
    bool _closed = false;
};

void Kill(pid_t child, Reports& reports) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (reports.Read(0)) {
    }
}

void WriteLine(const std::string& line) {
    if (write(KilledRuns::Output(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        std::fputs("The killed run's report could not be written\n", stderr);
        std::_Exit(1);
    }
}

milliseconds Since(steady_clock::time_point moment) {
    return std::chrono::duration_cast<milliseconds>(steady_clock::now() - moment);
}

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
    WriteLine(std::to_string(number) + "\n");
}

void KilledRuns::ReportEnd() {
    WriteLine(std::string(EndLine) + "\n");
}

KilledRuns::Child KilledRuns::Start() const {
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("pipe");
        std::abort();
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
    return {child, ends[0]};
}

std::optional<KilledRuns::Window> KilledRuns::Measure() const {
    const auto started = steady_clock::now();
    const Child child = Start();
    Reports reports(child.input);
    reports.ReadUntil(started + MeasureLimit, [&] { return reports.Any(); });
    const milliseconds start = Since(started);
    const auto working = steady_clock::now();
    reports.ReadUntil(started + MeasureLimit, [&] { return reports.Ended(); });
    const milliseconds work = Since(working);
    Kill(child.process, reports);
    if (!reports.Ended()) {
        return std::nullopt;
    }
    return Window{start, work};
}

int64_t KilledRuns::KillAtRandom(std::mt19937& random, const Window& window) const {
    const bool anyMoment = std::uniform_int_distribution(0, 4)(random) == 0;
    const milliseconds wait(std::uniform_int_distribution<int64_t>(
        0, anyMoment ? (window.start + window.work).count() : window.work.count())(random));
    const Child child = Start();
    Reports reports(child.input);
    if (!anyMoment) {
        reports.ReadUntil(steady_clock::now() + StartUpLimit, [&] { return reports.Any(); });
    }
    reports.ReadUntil(steady_clock::now() + wait, [] { return false; });
    Kill(child.process, reports);
    return reports.Last();
}

}  // namespace support
