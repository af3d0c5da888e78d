// Bakes the line-of-sight lists of an arena's spawn spots, by shooting at a dummy on every spot from every other in the
// built district, and writes them back into the spots' template, longest list first, with the spawn-point file that a
// game server reads. Run it by hand after moving a spot or changing the district, and check in what it writes:
//
//     build/release/arena_spawns --city Arena --spots pvp/ArenaSpots --out assets

#include <cstdlib>
#include <fstream>

#include <CLI/CLI.hpp>

#include "desktop/options.h"
#include "engine/assets/assets.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/pvp/match/spawn/arena_spawn_manager.h"
#include "game/pvp/match/spawn/multiplayer_spawn.h"

namespace {

std::string Vector(const engine::Vector3& vector) {
    return fmt::format("[{}, {}, {}]", vector.x, vector.y, vector.z);
}

/// The template again, as JSON: the test's settings, and the spots in their new order, each with its list.
std::string TemplateText(quorrel::ArenaSpawnManager& manager) {
    std::string spots;
    std::string children;
    for (const engine::Ref<quorrel::MultiplayerSpawn>& spot : manager.OrderedSpots()) {
        const engine::SceneObject& object = spot->Owner();
        std::string targets;
        for (const engine::Ref<quorrel::MultiplayerSpawn>& target : spot->ListTargetableSpots()) {
            targets += fmt::format("{}\"../{}\"", targets.empty() ? "" : ", ", target->Owner().Name());
        }
        spots += fmt::format("{}\"./{}\"", spots.empty() ? "" : ", ", object.Name());
        const engine::Vector3 position = object.Position();
        children += fmt::format(
            "{}    {{\"name\": \"{}\", \"position\": [{}, {}, {}], \"rotation\": [0, {}, 0],\n"
            "     \"components\": {{\"MultiplayerSpawn\": {{\"listOfTargetSpots\": [{}]}}}}}}",
            children.empty() ? "" : ",\n", object.Name(), position.x, position.y, position.z,
            std::round(object.EulerAngles().y * 100) / 100, targets);
    }
    return fmt::format(
        "// The arena's spawn spots, in the order of their targetable lists, longest first. Written by arena_spawns: "
        "edit "
        "the\n// positions, then run it again.\n{{\n  \"name\": \"Spawns\",\n  \"components\": "
        "{{\"ArenaSpawnManager\": "
        "{{\n    \"botsTemplate\": [\"@pvp/ArenaBot\"], \"dummyTemplate\": \"@pvp/ArenaDummy\",\n"
        "    \"raycastOffsetHead\": {}, \"raycastOffsetBody\": {}, \"minDistance\": {}, \"maxDistance\": {},\n"
        "    \"minVerticalLook\": {}, \"maxVerticalLook\": {}, \"castRadius\": {},\n    \"spots\": [{}]\n  }}}},\n"
        "  \"children\": [\n{}\n  ]\n}}\n",
        Vector(manager.RaycastOffsetHead()), Vector(manager.RaycastOffsetBody()), manager.MinDistance(),
        manager.MaxDistance(), manager.MinVerticalLook(), manager.MaxVerticalLook(), manager.CastRadius(), spots,
        children);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Bakes the line-of-sight lists of an arena's spawn spots.");
    std::string city = "Arena";
    std::string spots = "pvp/ArenaSpots";
    std::string out = "assets";
    app.add_option("--city", city, "the district, as the city generator builds it");
    app.add_option("--spots", spots, "the template of the spawn manager and its spots");
    app.add_option("--out", out, "the content folder to write into");
    CLI11_PARSE(app, argc, argv);

    const engine::TemporaryFolder folder;
    engine::SteppedClock clock;
    engine::Runtime runtime(desktop::Options{.dataDir = folder.Path()}.ForRuntime(clock));
    engine::Instantiate(engine::Assets::LoadTemplate("cities/" + city));
    const engine::Ref<engine::SceneObject> spawns = engine::Instantiate(engine::Assets::LoadTemplate(spots));
    runtime.Frame(false);
    quorrel::ArenaSpawnManager& manager = *spawns->Get<quorrel::ArenaSpawnManager>();
    for (const engine::Ref<quorrel::MultiplayerSpawn>& spot : manager.Spots()) {
        spot->AdjustHeight();
    }
    runtime.Frame(false);
    manager.ComputeAllTargetableSpots();
    manager.CheckForMiniArenas();

    std::ofstream(std::filesystem::path(out) / "templates" / (spots + ".json")) << TemplateText(manager);
    // The game never reads it: it is what a game server shares, so it lies with what the services serve.
    manager.SerializeSpawnPoints((std::filesystem::path(out) / "services").string());
    for (const engine::Ref<quorrel::MultiplayerSpawn>& spot : manager.OrderedSpots()) {
        fmt::print("{} sees {}\n", spot->Owner().Name(), spot->ListTargetableSpots().size());
    }
    return EXIT_SUCCESS;
}
