// The commands that start `services` beside the game and steer it, as `./play --services` runs it.

#include <optional>

#include "engine/base/error.h"
#include "playtest/command.h"
#include "playtest/session.h"
#include "services/child.h"

namespace playtest {
namespace {

/// What runs for the whole of a playtest, restarts included, and stops at its end.
struct Running {
    engine::TemporaryFolder folder;
    std::optional<services::Child> child;
};

Running& Services() {
    static Running running;
    return running;
}

const services::Child& Started() {
    if (!Services().child) {
        throw engine::Error("the services have not been started: use the command services first");
    }
    return *Services().child;
}

// Starts the services, with their own options, and points the game's settings at them. The file of
// `--settings-base`, whose other sections the game's settings keep, lies beside the script.
const Command start("services", "[OPTION...]", [](Session& session, const Arguments& arguments) {
    if (Services().child) {
        throw engine::Error("the services are running already");
    }
    std::vector<std::string> options = arguments.Words();
    for (size_t i = 0; i + 1 < options.size(); ++i) {
        if (options[i] == "--settings-base") {
            options[i + 1] = session.BesideScript(options[i + 1]).string();
        }
    }
    Services().child.emplace(Services().folder / "services", std::move(options));
    session.AddOptions({"--settings", Services().child->GameSettings().string()});
});

// Asks a failure of a route, or with no mode clears it: see docs/tools/services.md.
const Command fail("services-fail", "ROUTE [MODE]", [](Session&, const Arguments& arguments) {
    Started().Fail(arguments[0], arguments.Count() > 1 ? arguments.Rest(1) : "");
});

// Moves the services' clock on by a duration in seconds.
const Command advance("services-advance", "SECONDS",
                      [](Session&, const Arguments& arguments) { Started().AdvanceClock(arguments.Number(0)); });

}  // namespace
}  // namespace playtest
