/*
 * Times frames over one interval after another and logs the frame rates of each, with the heap use
 * at its end. PerformanceReporter feeds a fresh FrameCounter after each frame, Report turns it
 * into text values, and the module's Monitor passes them on. The gameplay flag is read when the
 * report is made, so it describes the interval's end.
 */
#include "game/services/monitoring/game_monitor.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/platform/device.h"
#include "engine/scene/type.h"

namespace quorrel::Ovix::Modules {
namespace {

const engine::Registered<GameMonitor> registered;

struct FrameCounter {
    void Add(float frameSeconds) {
        if (frameSeconds > 0) {
            // The first frame sets the minimum, since the initial 0 would win against any later
            // time.
            shortest = frames == 0 ? frameSeconds : std::min(shortest, frameSeconds);
            longest = std::max(longest, frameSeconds);
            total += frameSeconds;
            ++frames;
        }
    }

    int frames = 0;
    double total = 0;  // seconds, as are the next two
    float shortest = 0;
    float longest = 0;
};

std::string Rate(double frameSeconds) {
    return std::to_string(std::lround(1 / frameSeconds));
}

engine::NameValues Report(const FrameCounter& counter, bool isGameplay) {
    const engine::HeapUse heap = engine::MeasureHeap();
    const auto used = static_cast<double>(heap.usedBytes);
    // At least 1, so that the percentage below never divides by zero.
    const auto reserved = static_cast<double>(std::max<size_t>(heap.reservedBytes, 1));
    // Taken from the mean frame time: frames of 0.02 and 0.04 seconds give 33, with 50 as the
    // maximum and 25 as the minimum.
    return {{"fps", Rate(counter.total / counter.frames)},
            {"maxFps", Rate(counter.shortest)},
            {"minFps", Rate(counter.longest)},
            {"mem", engine::ToText(used * 100 / reserved, "N2")},
            {"memAlloc", engine::ToText(used, "N2")},
            {"memTotal", engine::ToText(reserved, "N2")},
            {"isGameplay", engine::ToText(isGameplay)}};
}

}  // namespace

engine::Routine GameMonitor::PerformanceReporter() {
    while (true) {
        FrameCounter counter;
        for (const double due = engine::Time::Game() + PerformanceReportInterval; engine::Time::Game() < due;) {
            co_await engine::NextFrame();
            counter.Add(engine::Time::RealDelta());
        }
        _logger.LogEvent("performanceReport", Report(counter, _isGameplay));
    }
}

}  // namespace quorrel::Ovix::Modules
