// The busiest arena match: every participant placed, the bots seeking and firing, some dying and coming back.

#include "benchmark/bench.h"
#include "desktop/host.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/screens/arena_end_screen.h"
#include "game/qa/arena_tester.h"
#include "game/world/quality/quality.h"

namespace benchmark {
namespace {

using quorrel::App;
using quorrel::ArenaIngameController;
using quorrel::ArenaLevelController;

constexpr uint64_t Seed = 1;
// As many as the briefing has places for.
constexpr int Opponents = 5;
// Every opponent in the heaviest outfit there is.
constexpr int OutfitTier = 3;
constexpr int DrawnFrames = 200;
constexpr int UndrawnFrames = 600;
// By then every bot has sought its target and opened fire.
constexpr int BusyFrames = 60 * 18;
constexpr int SoakMatches = 50;
constexpr int SoakSettled = 10;

/// Starts a match at that quality, and plays it until it is at its busiest.
void Play(Bench& bench, int quality, uint64_t seed = Seed) {
    App::Quality()->SetPersistentQuality(quality);
    bench.Frame();
    quorrel::Game::Multiplayer::ArenaTester::StartMatch(seed, Opponents, OutfitTier);
    bench.FramesUntil([] {
        const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current();
        return level && level->IngameController()->CurrentState() == ArenaIngameController::State::Running;
    });
    for (int frame = 0; frame < BusyFrames; ++frame) {
        bench.Frame();
    }
}

/// Leaves the match for the menus, as its end screen's button does.
void Leave(Bench& bench) {
    ArenaLevelController::Current()->FailOnPlayerQuit();
    bench.FramesUntil([] { return ArenaLevelController::Current()->CurrentEndScene()->Owner().IsActive(); });
    ArenaLevelController::Current()->CurrentEndScene()->OnNext();
    bench.FramesUntil([] { return !ArenaLevelController::Current(); });
}

/// Starts the game past its tutorial, with what the edition has in play, and runs until the menus are at rest.
void StartInTheMenus(Bench& bench) {
    desktop::StartGame();
    bench.FramesUntil([] { return engine::Scenes::Named("MenusUI") != nullptr; });
    App::SkipTutorial();
    bench.FramesUntil([] { return true; });
    Bench::PutFeaturesInPlay();
}

const Case arena(
    "arena",
    [](Bench& bench) {
        StartInTheMenus(bench);

        Play(bench, 0);
        Bench::Report("fps_low", 1000 / bench.TimeFrames(DrawnFrames, true).meanMilliseconds);
        Bench::Report("triangles_low", engine::Rendering::Get().LastDrawCount().triangles);
        Leave(bench);

        Play(bench, engine::Rendering::QualityLevelCount - 1);
        Bench::Report("fps_high", 1000 / bench.TimeFrames(DrawnFrames, true).meanMilliseconds);
        Bench::Report("triangles_high", engine::Rendering::Get().LastDrawCount().triangles);
        const Timing update = bench.TimeFrames(UndrawnFrames, false);
        Bench::Report("update_ms", update.meanMilliseconds);
        Bench::Report("update_p99_ms", update.p99Milliseconds);
        Bench::Report("rss_mb", Bench::PeakMegabytes());
    },
    Case::When::Named);

// Match after match in one process, each with other bots and draws: what each leaves behind adds up, so the memory
// after the last must be that after the tenth.
const Case arenaSoak(
    "arena_soak",
    [](Bench& bench) {
        StartInTheMenus(bench);
        for (int match = 1; match <= SoakMatches; ++match) {
            Play(bench, 0, Seed + static_cast<uint64_t>(match));
            Leave(bench);
            if (match == SoakSettled) {
                Bench::Report("arena_soak_rss_settled_mb", Bench::ResidentMegabytes());
            }
        }
        Bench::Report("arena_soak_rss_last_mb", Bench::ResidentMegabytes());
        Bench::Report("arena_soak_matches", SoakMatches);
    },
    Case::When::Named);

}  // namespace
}  // namespace benchmark
