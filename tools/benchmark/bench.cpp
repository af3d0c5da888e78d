/*
 * Steps the game one frame at a time and prints what that costs. `Frame` is the single step:
 * `FramesUntil` repeats it until a condition holds, and `TimeFrames` repeats it under the wall
 * clock and condenses the times to a mean and a 99th percentile. The edition travels through the
 * static string of `EditionName`, which has to be set before a `Bench` is built, because the
 * constructor reads it. `PutFeaturesInPlay` works on the managers of a running game, so it comes
 * after the menus are reached.
 */
#include "benchmark/bench.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <numeric>

#include <sys/resource.h>
#include <unistd.h>

#include "desktop/host.h"
#include "desktop/options.h"
#include "desktop/phone/adverts.h"
#include "engine/base/error.h"
#include "engine/render/gpu.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/world_ops_thompson_offer.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/ui/guide/tutorial_popups.h"

namespace benchmark {
namespace {

constexpr int WarmUpFrames = 10;
// Above what the whole top outfit, upgraded to the end, reaches: every piece is of the top tier and fully upgraded.
constexpr int OutfitRating = 100000;
constexpr float OfferSeconds = 2 * 60 * 60;

}  // namespace

// Members initialise in the order of their declaration, so the folder and the clock exist before
// the runtime's options refer to them. Moving `_runtime` above either in the class would break
// that.
Bench::Bench()
    : _window({.offscreen = true}), _runtime(desktop::Options{.dataDir = _folder.Path()}.ForRuntime(_clock)) {
    desktop::Options options;
    options.edition = EditionName();
    desktop::ChooseEdition(options);
}

void Bench::Frame(bool draw) {
    _runtime.Frame(draw);
    if (draw) {
        // As `Window::PresentLater` does offscreen, with the moment noted.
        engine::Gpu::ShowLater([this, frame = ++_drawnFrames] {
            // Without this wait the moment noted would be that of handing the work to the device,
            // not of its completion.
            engine::Gpu::Finish();
            _lastShown = {frame, std::chrono::steady_clock::now()};
        });
    }
}

void Bench::Show() {
    engine::Gpu::ShowPending();
}

Timing Bench::TimeFrames(int count, bool draw, const std::function<void()>& eachFrame) {
    std::vector<double> times;
    for (int i = 0; i < WarmUpFrames + count; ++i) {
        times.push_back(MillisecondsOf([&] {
            if (eachFrame) {
                eachFrame();
            }
            Frame(draw);
        }));
    }
    // The warm-up goes before the sort, while the times are still in the order of the frames. That
    // leaves exactly `count` times, which must be at least one.
    times.erase(times.begin(), times.begin() + WarmUpFrames);
    std::ranges::sort(times);
    // Of 200 sorted times this takes index 198, the second longest; of 600 it takes index 594, the
    // sixth longest.
    return {std::accumulate(times.begin(), times.end(), 0.0) / count, times[times.size() * 99 / 100]};
}

double Bench::SecondsSinceLaunch() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _launch).count();
}

double Bench::MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Bench::Report(std::string_view name, double value) {
    // Five significant digits: 16.66667 prints as 16.667. Flushing at once keeps the figure even
    // if the process crashes later in the case.
    fmt::print("{} {:.5g} load {:.3g}\n", name, value, MachineLoad());
    std::fflush(stdout);
}

std::map<std::string_view, Case::Entry>& Case::All() {
    // A local static, because cases register from the initialisers of other source files, whose
    // order is not fixed. The map sorts by name, and a second case of the same name is dropped
    // without a word.
    static std::map<std::string_view, Entry> cases;
    return cases;
}

void Bench::FramesUntil(const std::function<bool()>& ready) {
    constexpr int MostFrames = 6000;
    // `ready` comes last, so it is called only with a valid app and no scene change under way. It
    // is asked before each frame, so if it already holds no frame runs.
    for (int frames = 0; !quorrel::App::IsValid() || quorrel::App::Instance()->ChangingScene() || !ready(); ++frames) {
        if (frames == MostFrames) {
            throw engine::Error("the game did not come to rest");
        }
        Frame();
    }
}

void Bench::WaitInTheMenus() {
    FramesUntil([] {
        const engine::Ref<quorrel::Menu::TutorialPopups> popups = engine::Scenes::Find<quorrel::Menu::TutorialPopups>();
        return !(popups && popups->IsShowingPopup()) && !desktop::Adverts::Playing();
    });
}

double Bench::PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void Bench::PutFeaturesInPlay() {
    using quorrel::App;
    if (!quorrel::Edition::Current().gear) {
        return;
    }
    if (const auto gear = App::GearManager()) {
        gear->EquipAndUpgradeGearsToGR(OutfitRating);
        Report("gear_rating", gear->GearRating());
    }
    if (const auto mods = App::ModManager()) {
        for (const auto& info : mods->AllModInfos()) {
            // Asked before each mod is added, so that the player owns no more kinds than the slots
            // can take.
            if (static_cast<int>(mods->EquippedMods().size()) == mods->AvailableModSlotCount()) {
                break;
            }
            mods->AddOwnedMod(*info, 1);
            for (const auto& owned : mods->OwnedMods()) {
                if (owned->ModInfo() == info) {
                    mods->EquipMod(*owned);
                }
            }
        }
        Report("mods_equipped", static_cast<double>(mods->EquippedMods().size()));
    }
    if (const auto offers = App::Offers()) {
        // As a remote configuration that turns the sales on would, with their other tuning as it stands.
        quorrel::WeaponSale::Config()->Enabled = true;
        offers->WeaponSale().GenerateNewSales();
        offers->WorldOpsThomsonOffer().ActivateOffer();
        offers->ScheduleThompsonDisable(OfferSeconds);
        Report("sale_weapons",
               static_cast<double>(
                   offers->WeaponSale().SalesCardList().value_or(std::vector<quorrel::WeaponSale::Card>()).size()));
    }
}

std::string& Bench::EditionName() {
    static std::string name = desktop::Options().edition;
    return name;
}

double Bench::MachineLoad() {
    std::ifstream loadavg("/proc/loadavg");
    // Stays 0 if the file cannot be read.
    double lastMinute = 0;
    loadavg >> lastMinute;
    return lastMinute;
}

double Bench::ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    // The file counts pages, not bytes: 25,600 pages of 4,096 bytes make 100 MB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

}  // namespace benchmark
