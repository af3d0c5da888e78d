#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "desktop/command_line.h"
#include "desktop/event_pump.h"
#include "desktop/failure_screen.h"
#include "desktop/host.h"
#include "desktop/instance_lock.h"
#include "desktop/log_file.h"
#include "desktop/options.h"
#include "desktop/phone/links.h"
#include "engine/audio/audio.h"
#include "engine/platform/window.h"
#include "engine/scene/clock.h"

namespace {

/// The limit when the game sets none and the display does not hold us back.
constexpr int MaxFramesPerSecond = 240;

void RunFrames(engine::Runtime& runtime, engine::Window& window, desktop::FailureScreen& failure) {
    using Clock = std::chrono::steady_clock;
    desktop::EventPump events(window);
    Clock::time_point nextFrame = Clock::now();
    for (events.Pump(); !runtime.QuitRequested(); events.Pump()) {
        if (runtime.IsPaused()) {
            window.PresentPending();
            continue;
        }
        runtime.Frame();
        // The next frame's update runs while the frame is filled in, and the frame shows right before the next draws.
        window.PresentLater();
        failure.Update(runtime);
        const int rate = runtime.TargetFrameRate() > 0 ? runtime.TargetFrameRate() : MaxFramesPerSecond;
        nextFrame += Clock::duration(std::chrono::seconds(1)) / rate;
        // With time to spare, the frame may as well show before the wait as after the next update.
        if (nextFrame > Clock::now()) {
            window.PresentPending();
        }
        nextFrame = std::max(nextFrame, Clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
    window.PresentPending();
}

/// Whether the game ran without a failure.
bool Play(const desktop::Options& options) {
    engine::RealClock clock;
    engine::RuntimeOptions runtimeOptions = options.ForRuntime(clock);
    runtimeOptions.zone = engine::TimeZone::System();
    runtimeOptions.seed = std::random_device()();

    const desktop::InstanceLock lock(runtimeOptions.folders.data);
    const desktop::LogFile log(options.LogFile());
    engine::Window window(
        {.title = "Quorrel", .width = options.width, .height = options.height, .fullscreen = options.fullscreen});
    engine::Runtime runtime(std::move(runtimeOptions));
    engine::Audio::OpenSpeakers();
    desktop::OpenLinksInBrowser();
    desktop::ChooseEdition(options);
    desktop::FailureScreen failure(desktop::StartGame());
    RunFrames(runtime, window, failure);
    engine::Log::Info("Quitting");
    return runtime.Failure().empty();
}

}  // namespace

int main(int argc, char** argv) {
    desktop::Options options;
    desktop::CommandLine commandLine("quorrel", "Quorrel, a first-person long-range rifle game");
    options.AddTo(commandLine);
    if (const std::optional<int> status = commandLine.Parse({argv + 1, argv + argc})) {
        return *status;
    }

    // A shell starts background jobs with SIGINT ignored, and the window only takes over signals left at their default.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Play(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorrel: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
