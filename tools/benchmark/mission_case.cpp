// The real game: its start, and its busiest mission as the player first sees it.

#include "benchmark/bench.h"
#include "desktop/host.h"
#include "engine/assets/assets.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/mission/event_manager.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/persistence/profile/profile.h"
#include "game/world/people/person.h"
#include "game/world/quality/quality.h"
#include "game/world/traffic/np_car_path_agent.h"

namespace benchmark {
namespace {

using quorrel::App;
using quorrel::LevelController;

// Both Play calls load this level, so the low and high figures compare the same mission.
constexpr std::string_view BusiestLevel = "DowntownStory01";
// A floor, not an exact count: Populate adds nobody when this many are about already, and can
// overshoot, as people are counted only between crowds.
constexpr int LeastPeople = 40;
constexpr int DrawnFrames = 200;
constexpr int UndrawnFrames = 600;
// About 16.67 ms, one frame at 60 a second. It is divided by the mean update time, so an update of
// 2 ms gives a headless speed of about 8.3.
constexpr double FrameMilliseconds = 1000.0 / 60;

/// Fades pass undrawn, and so take next to no time; the picture that follows them counts, until it shows.
void ShowWhen(Bench& bench, const std::function<bool()>& ready) {
    // Whoever times this call gets the wait and the one shown frame together.
    bench.FramesUntil(ready);
    bench.Frame(true);
    bench.Show();
}

int PeopleCount() {
    return static_cast<int>(engine::Scenes::FindAll<quorrel::Person::Person>().size());
}

/// Adds crowds round the target until that many people are about.
void Populate(Bench& bench, int people) {
    // Needs a loaded level with at least one target, since front() is undefined on an empty list.
    // The position is read once, so later crowds start from the same spot even if the target walks
    // off.
    const engine::Vector3 middle = LevelController::Instance()->TargetList().front()->Position();
    while (PeopleCount() < people) {
        const int before = PeopleCount();
        engine::Instantiate(engine::Assets::LoadTemplate("people/Crowd"), {.position = middle});
        // A new crowd gets one frame to bring in its people before they are counted.
        bench.Frame();
        // Without this check, a crowd that adds nobody would keep the loop running forever.
        if (PeopleCount() == before) {
            throw engine::Error("nobody joins the crowd");
        }
    }
}

/// Gives the seconds from asking for the level to its briefing.
double Play(Bench& bench, int quality) {
    // The quality is set and a frame run before the clock starts, so the level loads under that
    // setting and the change is not part of the loading time.
    App::Quality()->SetPersistentQuality(quality);
    bench.Frame();
    // In the second call the old mission is still loaded and would pass for the new one at once.
    // The wait therefore also asks for this reference to turn null, which it already is when no
    // level came before.
    const engine::Ref<LevelController> previous = LevelController::Instance();
    const double milliseconds = Bench::MillisecondsOf([&] {
        App::PlayLevel(App::User()->Regions().FindUniqueIdLevel(std::string(BusiestLevel)));
        ShowWhen(bench,
                 [&] { return !previous && LevelController::Instance() && LevelController::Instance()->IsLoaded(); });
    });
    // Starting the mission and adding people come after the timing, so neither counts as loading.
    engine::Scenes::Find<quorrel::GameScreen::Briefing>()->StartMission();
    Populate(bench, LeastPeople);
    return milliseconds / 1000;
}

const Case mission("mission", [](Bench& bench) {
    desktop::StartGame();
    ShowWhen(bench, [] { return engine::Scenes::Named("MenusUI") != nullptr; });
    Bench::Report("start_s", bench.SecondsSinceLaunch());

    App::SkipTutorial();
    bench.WaitInTheMenus();
    Bench::PutFeaturesInPlay();
    Bench::Report("mission_load_s", Play(bench, 0));
    // Turns milliseconds a frame into frames a second: a mean of 20 ms gives 50.
    Bench::Report("fps_low", 1000 / bench.TimeFrames(DrawnFrames, true).meanMilliseconds);
    // These are the triangles of the last drawn frame, so they must be read right after the timing
    // that drew it.
    Bench::Report("triangles_low", engine::Rendering::Get().LastDrawCount().triangles);

    // Levels count from 0, so this is the last one. The loading time is dropped here; only the
    // first load is reported.
    Play(bench, engine::Rendering::QualityLevelCount - 1);
    Bench::Report("fps_high", 1000 / bench.TimeFrames(DrawnFrames, true).meanMilliseconds);
    Bench::Report("triangles_high", engine::Rendering::Get().LastDrawCount().triangles);
    // Read before the tenfold crowd is added, so that crowd has no part in it.
    Bench::Report("rss_mb", Bench::PeakMegabytes());

    const Timing update = bench.TimeFrames(UndrawnFrames, false);
    Bench::Report("update_ms", update.meanMilliseconds);
    Bench::Report("update_p99_ms", update.p99Milliseconds);
    Bench::Report("headless_speed", FrameMilliseconds / update.meanMilliseconds);
    Bench::Report("mission_people", PeopleCount());

    // A shot: everybody reacts in the one frame, and then runs.
    Bench::Report("alarm_frame_ms", Bench::MillisecondsOf([&] {
                      // The event is thrown inside the timed part, so what its listeners do at
                      // once counts along with the frame that follows.
                      quorrel::EventManager::ThrowEvent(quorrel::EventManager::EventType::ShotNoise);
                      bench.Frame();
                  }));
    Bench::Report("alarm_update_p99_ms", bench.TimeFrames(UndrawnFrames, false).p99Milliseconds);
    Bench::Report("mission_cars", static_cast<double>(engine::Scenes::FindAll<quorrel::NPCarPathAgent>().size()));

    // The argument is worked out once, before any crowd is added, so 45 people make the goal 450
    // and it does not grow with the crowd.
    Populate(bench, 10 * PeopleCount());
    Bench::Report("update_10x_ms", bench.TimeFrames(DrawnFrames, false).meanMilliseconds);
});

}  // namespace
}  // namespace benchmark
