/*
 * Parses the options, plays one script in one session, then shuts the game down; a failure in
 * either step makes the exit status a failure.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "playtest/command.h"
#include "playtest/session.h"

namespace {

/// Runs a script to its end or its first failure.
bool Play(playtest::Session& session, std::istream& script, const std::string& name) {
    try {
        playtest::Command::RunScript(session, script, name);
    } catch (const playtest::ScriptFailure& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return false;
    }
    try {
        session.Quit();
        // Quit checks the log before it tears the game down, so an error logged during the
        // teardown is caught only here.
        session.CheckLog();
        return true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: (quitting): {}\n", name, error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    playtest::Settings settings;
    if (const std::optional<int> status = settings.Parse(arguments)) {
        return *status;
    }
    std::ifstream file(settings.script);
    // With "-" a failed open does not matter, since the script comes from standard input.
    if (settings.script != "-" && !file) {
        fmt::print(stderr, "playtest: cannot read {}\n", settings.script);
        return EXIT_FAILURE;
    }
    // The raw arguments go along too, for AddOptions to parse again after a script's options.
    playtest::Session session(settings, arguments);
    return Play(session, settings.script == "-" ? std::cin : file, settings.script) ? EXIT_SUCCESS : EXIT_FAILURE;
}
