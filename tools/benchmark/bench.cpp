#include "benchmark/bench.h"

#include <algorithm>
#include <chrono>
#include <numeric>

#include <sys/resource.h>

#include "desktop/host.h"
#include "desktop/options.h"
#include "engine/base/error.h"
#include "game/core/app.h"

namespace benchmark {
namespace {

constexpr int WarmUpFrames = 10;

}  // namespace

Bench::Bench()
    : _window({.offscreen = true}), _runtime(desktop::Options{.dataDir = _folder.Path()}.ForRuntime(_clock)) {
    desktop::ChooseEdition({});
}

void Bench::Frame(bool draw) {
    _runtime.Frame(draw);
    if (draw) {
        _window.Present();
    }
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
    times.erase(times.begin(), times.begin() + WarmUpFrames);
    std::ranges::sort(times);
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
    fmt::print("{} {:.5g}\n", name, value);
    std::fflush(stdout);
}

std::map<std::string_view, Case::Entry>& Case::All() {
    static std::map<std::string_view, Entry> cases;
    return cases;
}

void Bench::FramesUntil(const std::function<bool()>& ready) {
    constexpr int MostFrames = 6000;
    for (int frames = 0; !quorrel::App::IsValid() || quorrel::App::Instance()->ChangingScene() || !ready(); ++frames) {
        if (frames == MostFrames) {
            throw engine::Error("the game did not come to rest");
        }
        Frame();
    }
}

double Bench::PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace benchmark
