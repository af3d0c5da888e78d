#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/temporary_folder.h"
#include "engine/platform/window.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"

namespace benchmark {

struct Timing {
    double meanMilliseconds = 0;
    double p99Milliseconds = 0;
};

/// What a case runs on: the real engine and content at 1280×720, offscreen, in an empty folder, at 60 stepped frames a
/// second. The game itself starts only if the case calls `desktop::StartGame`.
class Bench {
public:
    Bench();

    /// Runs one frame; with `draw`, its picture is handed over and shown once the next frame's update is done, as the
    /// game shows its frames.
    void Frame(bool draw = false);
    /// Shows the picture of the last frame drawn now, if it is not shown yet.
    void Show();
    /// How many frames have been drawn so far.
    int DrawnFrames() const { return _drawnFrames; }
    /// The last picture shown so far: the number of the drawn frame that it was, and when it showed, by the wall
    /// clock. Offscreen a frame shows once the device has finished it; one handed over before the one waiting has shown
    /// takes its place.
    struct Shown {
        int frame = 0;
        std::chrono::steady_clock::time_point at;
    };
    const Shown& LastShown() const { return _lastShown; }
    /// Runs frames until the game is at rest, no scene change under way, and `ready` holds; throws after 100 s of them.
    void FramesUntil(const std::function<bool()>& ready);
    /// In the menus, runs frames until what they show on arrival is over, the advert that they may start included, as
    /// for a player who waits: the advert plays on across a change of scene, over everything, so that a level started
    /// under it would be measured under a window that covers the screen.
    void WaitInTheMenus();
    /// Times frames by the wall clock, after a few to warm up. `eachFrame` runs before each, and is timed with it.
    Timing TimeFrames(int count, bool draw, const std::function<void()>& eachFrame = {});

    /// By the wall clock, from before the window opened.
    double SecondsSinceLaunch() const;
    static double MillisecondsOf(const std::function<void()>& work);
    /// Prints `name value load L`, where L is the machine's load over the last minute: the threads that were running
    /// or waiting to run, this program's included, on average. A figure taken beside other work says so.
    static void Report(std::string_view name, double value);
    /// The most memory that the process has held so far.
    static double PeakMegabytes();
    /// The memory that the process holds now.
    static double ResidentMegabytes();

    /// The edition that every case runs in, as the game's `--edition` names it.
    static std::string& EditionName();
    /// In the full edition, the player wears the top outfit and has a mod of each kind in the weapon's slots, as far
    /// as there are slots, and an offer's time runs: what a case measures then has them in play. Nothing otherwise.
    static void PutFeaturesInPlay();

private:
    static double MachineLoad();

    std::chrono::steady_clock::time_point _launch = std::chrono::steady_clock::now();
    int _drawnFrames = 0;
    Shown _lastShown;
    engine::TemporaryFolder _folder;
    engine::SteppedClock _clock;
    engine::Window _window;
    engine::Runtime _runtime;
};

/// One measurement, which gets a process of its own. Define it, `const`, in any source file of this folder. A long
/// one runs only when it is named.
struct Case {
    using Run = void (*)(Bench&);
    enum class When { Always, Named };

    Case(std::string_view name, Run run, When when = When::Always) { All().emplace(name, Entry{run, when}); }

    struct Entry {
        Run run;
        When when;
    };
    static std::map<std::string_view, Entry>& All();
};

}  // namespace benchmark
