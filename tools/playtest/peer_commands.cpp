// The commands that play a second copy of the game beside this one, against the same services, as two players on two
// phones would: the peer is another playtest, with its own script, data folder and seed, that runs on its own.

#include <csignal>
#include <cstdlib>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

/// The peer's process while it runs; it is stopped if this run ends first.
struct Peer {
    pid_t pid = -1;

    ~Peer() { Stop(); }

    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    /// The exit status once it has ended, or none while it runs.
    std::optional<int> Ended() {
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) {
            return std::nullopt;
        }
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

Peer& Running() {
    static Peer peer;
    return peer;
}

// Starts the peer on a script beside this one, in this run's language, on this run's services and with the next seed.
// Its screenshots go to the folder "peer" of this run's.
const Command start("peer", "SCRIPT", [](Session& session, const Arguments& arguments) {
    const Settings& settings = session.RunSettings();
    if (Running().pid > 0) {
        throw engine::Error("a peer is running already");
    }
    if (settings.game.settingsFile.empty()) {
        throw engine::Error("the peer plays on this run's services: use the command services first");
    }
    std::vector<std::string> words{"/proc/self/exe", session.BesideScript(arguments[0]).string(),
                                   "--out",          (std::filesystem::path(settings.outDir) / "peer").string(),
                                   "--seed",         std::to_string(settings.seed + 1),
                                   "--settings",     settings.game.settingsFile};
    if (!settings.game.language.empty()) {
        words.insert(words.end(), {"--language", settings.game.language});
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        throw engine::Error("cannot start the peer");
    }
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    Running().pid = pid;
});

// Plays on until the peer has ended, for at most that many seconds, and fails unless it passed.
const Command wait("peer-wait", "[SECONDS]", [](Session& session, const Arguments& arguments) {
    if (Running().pid <= 0) {
        throw engine::Error("no peer is running");
    }
    std::optional<int> status;
    const float seconds = arguments.Count() > 0 ? arguments.Number(0) : Session::DefaultPatienceSeconds;
    if (!session.RunUntil([&] { return (status = Running().Ended()).has_value(); }, seconds)) {
        Running().Stop();
        throw engine::Error("the peer did not end within {} s", seconds);
    }
    if (*status != 0) {
        throw engine::Error("the peer failed with status {}", *status);
    }
});

// Whether frames keep to real time: "on" for a run that meets a peer, whose copy of the game runs in real time too.
const Command pace("real-time", "on|off", [](Session& session, const Arguments& arguments) {
    if (arguments[0] != "on" && arguments[0] != "off") {
        throw engine::Error("say on or off");
    }
    session.PaceWithRealTime(arguments[0] == "on");
});

}  // namespace
}  // namespace playtest
