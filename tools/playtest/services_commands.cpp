// The commands that start `services` beside the game and steer it, as `./play --services` runs it.

#include <optional>

#include "engine/base/error.h"
#include "engine/base/json.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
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

// Starts the services, with their own options, and points the game's settings at them.
const Command start("services", "[OPTION...]", [](Session& session, const Arguments& arguments) {
    if (Services().child) {
        throw engine::Error("the services are running already");
    }
    Services().child.emplace(Services().folder / "services", arguments.Words());
    session.AddOptions({"--settings", Services().child->GameSettings().string()});
});

// Asks a failure of a route, or with no mode clears it: see docs/tools/services.md.
const Command fail("services-fail", "ROUTE [MODE]", [](Session&, const Arguments& arguments) {
    Started().Fail(arguments[0], arguments.Count() > 1 ? arguments.Rest(1) : "");
});

// Moves the services' clock on by a duration in seconds.
const Command advance("services-advance", "SECONDS",
                      [](Session&, const Arguments& arguments) { Started().AdvanceClock(arguments.Number(0)); });

// Other players on the arena's ranking, each with fewer points than the one before, starting from a thousand.
const Command arenaRivals("arena-rivals", "COUNT", [](Session&, const Arguments& arguments) {
    static const std::vector<std::string> names = {"夜鹰",    "bullshit", "狙击手老王", "Marksman",
                                                   "Falcon",  "寒江雪",   "Deadeye",    "北风",
                                                   "Kestrel", "长弓",     "Nightjar",   "白桦"};
    constexpr int FirstPoints = 1000;
    constexpr int PointsApart = 37;
    const int count = static_cast<int>(arguments.Number(0));
    for (int index = 0; index < count; ++index) {
        engine::Json player = engine::Json::Object{};
        player.Set("user_id", "rival-" + std::to_string(index));
        player.Set("name",
                   names[index % names.size()] + (index < static_cast<int>(names.size()) ? "" : std::to_string(index)));
        player.Set("country_code", "CN");
        engine::Json body = engine::Json::Object{};
        body.Set("player", player);
        const engine::Json answer = engine::Json::Parse(Started().SendJson("POST", "/pvp/players", body.Dump()));
        engine::Json score = engine::Json::Object{};
        score.Set("score", FirstPoints - index * PointsApart);
        Started().SendJson("PUT", "/pvp/players/" + answer["player"]["id"].AsString() + "/debugSetScore", score.Dump());
    }
});

// Sets the arena points of the game's own player, once the arena has registered it.
const Command arenaPoints("arena-points", "POINTS", [](Session& session, const Arguments& arguments) {
    const auto id = [] {
        const engine::Ref<quorrel::Game::Multiplayer::MultiplayerManager> manager = quorrel::App::PvpManager();
        return manager ? manager->Player().Id() : std::string();
    };
    if (!session.RunUntil([&] { return !id().empty(); })) {
        throw engine::Error("the arena has not registered the player");
    }
    engine::Json score = engine::Json::Object{};
    score.Set("score", static_cast<int>(arguments.Number(0)));
    Started().SendJson("PUT", "/pvp/players/" + id() + "/debugSetScore", score.Dump());
});

}  // namespace
}  // namespace playtest
