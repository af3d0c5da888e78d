// Mission after mission in one process: what each leaves behind adds up, so the memory of the last must be that of the
// twentieth.

#include <array>

#include "benchmark/bench.h"
#include "desktop/host.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/persistence/profile/profile.h"
#include "game/world/people/person.h"

namespace benchmark {
namespace {

using quorrel::App;
using quorrel::LevelController;

constexpr int Missions = 200;
constexpr int Settled = 20;
// Bounds each single wait, not a whole mission, so a stuck game ends in an error instead of
// hanging the run.
constexpr int MostFramesToWait = 20000;
constexpr std::array Levels = {"HarbourStory01", "HarbourStory04", "HarbourStory07", "DowntownStory01",
                               "DesertStory01"};

// The condition is tested before each frame, so one that already holds costs none. After 20,000
// frames it is tested once more before the error is thrown.
void FrameUntil(Bench& bench, const std::function<bool()>& done, std::string_view what) {
    for (int frames = 0; !done(); ++frames) {
        if (frames == MostFramesToWait) {
            throw engine::Error(fmt::format("the game never got to {}", what));
        }
        bench.Frame();
    }
}

// The app must be valid before its instance is asked anything. A scene change under way counts as
// not there yet, even if the menus' scene can already be found.
bool InMenus() {
    return App::IsValid() && !App::Instance()->ChangingScene() && engine::Scenes::Named("MenusUI") != nullptr;
}

/// Plays one level to its end: the briefing, every target shot in the head, the kill cam and the win, then back to
/// the menus.
void PlayOnce(Bench& bench, std::string_view id) {
    // Topped up before every mission, so that what earlier ones used up does not add up over the
    // run.
    App::User()->RefillEnergy();
    // Must turn null before the wait ends, so that a controller left from the last mission cannot
    // pass for the new one.
    const engine::Ref<LevelController> previous = LevelController::Instance();
    App::PlayLevel(App::User()->Regions().FindUniqueIdLevel(std::string(id)));
    FrameUntil(
        bench,
        [&] {
            return !previous && LevelController::Instance() && LevelController::Instance()->IsLoaded() &&
                   !App::Instance()->ChangingScene();
        },
        "the briefing");
    engine::Scenes::Find<quorrel::GameScreen::Briefing>()->StartMission();
    bench.Frame();
    // Targets that are gone, or that are not people, are passed over.
    for (const auto& target : LevelController::Instance()->TargetList()) {
        if (const auto person = target ? target->Get<quorrel::Person::Person>() : nullptr) {
            person->Kill(true);
        }
    }
    FrameUntil(
        bench,
        [] {
            // A result alone does not end the wait: the level must also have reached its ended
            // state before the menus are called for.
            return LevelController::Instance()->MissionResult() != LevelController::MissionResultState::None &&
                   LevelController::Instance()->State() == LevelController::LevelState::Ended;
        },
        "the end of the mission");
    App::GotoMenus();
    FrameUntil(bench, InMenus, "the menus");
}

const Case soak(
    "soak",
    [](Bench& bench) {
        desktop::StartGame();
        FrameUntil(bench, InMenus, "the menus");
        App::SkipTutorial();
        // The menus are already up here, so without this frame the wait below could be over before
        // anything the skip sets off has begun.
        bench.Frame();
        FrameUntil(bench, InMenus, "the menus");
        for (int mission = 1; mission <= Missions; ++mission) {
            // Mission 1 takes the second level and mission 5 the first. Both 20 and 200 divide by
            // 5, so the two memory readings follow the same level; keep that so when changing the
            // number of levels or missions.
            PlayOnce(bench, Levels[static_cast<size_t>(mission) % Levels.size()]);
            if (mission == Settled) {
                Bench::Report("soak_rss_settled_mb", Bench::ResidentMegabytes());
            }
        }
        Bench::Report("soak_rss_last_mb", Bench::ResidentMegabytes());
        Bench::Report("soak_missions", Missions);
    },
    Case::When::Named);

}  // namespace
}  // namespace benchmark
