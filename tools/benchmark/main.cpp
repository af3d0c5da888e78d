/*
 * Runs the chosen cases one after another, each in a forked child, and fails if one of them does.
 * The command line is parsed before the first fork, so each child inherits the edition that it
 * set. The children print the figures; the parent learns only their exit status.
 */
#include <atomic>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

#include "benchmark/bench.h"
#include "desktop/command_line.h"
#include "engine/base/log.h"

namespace {

/// A figure measured on a run that logged an error would mean nothing, so that fails too.
int Measure(benchmark::Case::Run run) {
    // Atomic, so that an error logged on another thread can set it too.
    std::atomic<bool> failed = false;
    const engine::Log::Listener listener([&](engine::Log::Level level, std::string_view message) {
        if (level >= engine::Log::Level::Error) {
            fmt::print(stderr, "{}\n", message);
            failed = true;
        }
    });
    engine::Log::Guard([&] {
        benchmark::Bench bench;
        run(bench);
    });
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

bool MeasureInOwnProcess(benchmark::Case::Run run) {
    const pid_t child = fork();
    if (child == 0) {
        // Ends the child here; returning would take it into the loop in `main`, to run the
        // remaining cases as well.
        std::exit(Measure(run));
    }
    int status = 0;
    // A child ended by a signal leaves a status other than 0, so a crash counts as a failure, as
    // does a fork that gives no child.
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : benchmark::Case::All()) {
        names.emplace_back(name);
    }
    std::string only;
    desktop::CommandLine commandLine("benchmark", "Measures the game, and prints each figure as \"name value load L\"");
    commandLine.AddChoice("CASE", only, "Run only this one", names);
    commandLine.AddChoice("--edition", benchmark::Bench::EditionName(),
                          "\"full\" measures with the features that this edition has off", {"standard", "full"});
    if (const std::optional<int> status = commandLine.Parse({argv + 1, argv + argc})) {
        return *status;
    }

    int status = EXIT_SUCCESS;
    for (const auto& [name, entry] : benchmark::Case::All()) {
        // A case that is named runs whatever its `when` says.
        const bool chosen = only.empty() ? entry.when == benchmark::Case::When::Always : only == name;
        if (chosen && !MeasureInOwnProcess(entry.run)) {
            fmt::print(stderr, "benchmark: {} failed\n", name);
            status = EXIT_FAILURE;
        }
    }
    return status;
}
