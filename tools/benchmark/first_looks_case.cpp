// What a player waits for the first time something is opened, and from a press of fire to the frame that shows the
// shot: each quality in a process of its own, so that nothing has been drawn before.

#include <algorithm>

#include "benchmark/bench.h"
#include "desktop/host.h"
#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/persistence/profile/profile.h"
#include "game/store/ui/buy_not_enough_currency.h"
#include "game/store/ui/packs_store.h"
#include "game/ui/windows/control.h"
#include "game/world/quality/quality.h"

namespace benchmark {
namespace {

using quorrel::App;
using quorrel::LevelController;

constexpr std::string_view BusiestLevel = "DowntownStory01";
/// A second of frames after each step: every opening is over by then, its fades and moves included.
constexpr int FramesAfter = 60;
/// Frames to wait for the shot to show, well beyond what it takes.
constexpr int MostFramesToTheShot = 30;
/// Coins that no player of the mission has, so that the popup offers every pack.
constexpr int64_t UnaffordableCoins = 1'000'000'000;

/// The longest drawn frame from `open` to a second later. `afterFirst` runs once the first of them is over.
double LongestFrame(Bench& bench, const std::function<void()>& open, const std::function<void()>& afterFirst = {}) {
    open();
    double longest = 0;
    for (int frame = 0; frame < FramesAfter; ++frame) {
        longest = std::max(longest, Bench::MillisecondsOf([&] { bench.Frame(true); }));
        if (frame == 0 && afterFirst) {
            afterFirst();
        }
    }
    return longest;
}

void Settle(Bench& bench) {
    for (int frame = 0; frame < FramesAfter; ++frame) {
        bench.Frame(true);
    }
}

int Tracers() {
    return static_cast<int>(engine::Scenes::FindAll<engine::TrailRenderer>().size());
}

/// From the fire key let go, which fires, to the moment the first picture with the shot's tracer shows.
double PressToFrame(Bench& bench) {
    auto& input = engine::System::Get<engine::InputQueue>();
    input.KeyDown(engine::Key::X);
    bench.Frame(true);
    bench.Show();
    const int before = Tracers();
    const auto press = std::chrono::steady_clock::now();
    input.KeyUp(engine::Key::X);
    for (int frame = 0; frame < MostFramesToTheShot; ++frame) {
        bench.Frame(true);
        if (Tracers() > before) {
            // This frame's picture has the shot; it shows once the next frame's update is done.
            const int drawn = bench.DrawnFrames();
            while (bench.LastShown().frame < drawn) {
                bench.Frame(true);
            }
            return std::chrono::duration<double, std::milli>(bench.LastShown().at - press).count();
        }
    }
    throw engine::Error("the shot did not show");
}

void Report(std::string_view name, int quality, double value) {
    Bench::Report(fmt::format("{}_{}_ms", name, quality == 0 ? "low" : "high"), value);
}

void StartInTheMenus(Bench& bench, int quality) {
    desktop::StartGame();
    bench.FramesUntil([] { return engine::Scenes::Named("MenusUI") != nullptr; });
    App::SkipTutorial();
    bench.WaitInTheMenus();
    App::Quality()->SetPersistentQuality(quality);
    Settle(bench);
}

/// The store as the hub's button opens it, then the pages of packs that it leads to.
void FirstStore(Bench& bench, int quality) {
    StartInTheMenus(bench, quality);
    const engine::Ref<quorrel::Menu::Control> control = quorrel::Menu::Control::Find();
    double longest = LongestFrame(bench, [&] { control->ShowScreenByName("ChooseCurrency"); });
    longest = std::max(longest, LongestFrame(bench, [&] { control->ShowScreenByName("PacksStore"); }));
    using Category = quorrel::Menu::PacksStore::Category;
    for (const Category category : {Category::SoftCurrency, Category::HardCurrency}) {
        longest = std::max(longest, LongestFrame(bench, [&] {
                               engine::Scenes::Find<quorrel::Menu::PacksStore>()->SetSelectedCategory(category);
                           }));
    }
    Report("store_first", quality, longest);
}

/// In the busiest mission, in the order in which a player meets them: the scope, a shot, and then the popup of coins
/// that run short.
void FirstInTheMission(Bench& bench, int quality) {
    StartInTheMenus(bench, quality);
    App::PlayLevel(App::User()->Regions().FindUniqueIdLevel(std::string(BusiestLevel)));
    bench.FramesUntil([] { return LevelController::Instance() && LevelController::Instance()->IsLoaded(); });
    engine::Scenes::Find<quorrel::GameScreen::Briefing>()->StartMission();
    bench.FramesUntil([] { return LevelController::Instance()->State() == LevelController::LevelState::Sniping; });
    Settle(bench);

    auto& input = engine::System::Get<engine::InputQueue>();
    Report("scope_first", quality,
           LongestFrame(bench, [&] { input.KeyDown(engine::Key::Z); }, [&] { input.KeyUp(engine::Key::Z); }));
    Report("press_to_frame", quality, PressToFrame(bench));
    Settle(bench);

    engine::Ref<quorrel::Menu::BuyNotEnoughCurrency> shortfall;
    for (const auto& popup : engine::Scenes::FindAll<quorrel::Menu::BuyNotEnoughCurrency>(engine::Inactive::Include)) {
        if (popup->Owner().Name() == "NotEnoughCoins") {
            shortfall = popup;
        }
    }
    if (!shortfall) {
        throw engine::Error("the mission has no popup for coins that run short");
    }
    Report("shortfall_first", quality,
           LongestFrame(bench, [&] { shortfall->Show(quorrel::StoreCurrency::Soft, UnaffordableCoins, {}); }));
    shortfall->Close();
}

constexpr int Highest = engine::Rendering::QualityLevelCount - 1;
const Case storeLow("first_store_low", [](Bench& bench) { FirstStore(bench, 0); });
const Case storeHigh("first_store_high", [](Bench& bench) { FirstStore(bench, Highest); });
const Case missionLow("first_in_mission_low", [](Bench& bench) { FirstInTheMission(bench, 0); });
const Case missionHigh("first_in_mission_high", [](Bench& bench) { FirstInTheMission(bench, Highest); });

}  // namespace
}  // namespace benchmark
