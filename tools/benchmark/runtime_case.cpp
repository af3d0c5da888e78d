// What the frame loop itself costs.

#include "benchmark/bench.h"
#include "engine/scene/component.h"

namespace benchmark {
namespace {

constexpr int ComponentCount = 10'000;
constexpr int RoutineCount = 1'000;
constexpr int Frames = 1'000;

// Overrides nothing, so ten thousand of these show what components cost by merely being there.
class Sleeper : public engine::Component {};

class Ticker : public engine::Component {
    // Does next to no work, so that the time measured is mostly that of calling it.
    void OnUpdate() override { _age += engine::Time::Delta(); }

    float _age = 0;
};

// Never finishes, so its routines keep waking for as long as frames are timed.
engine::Routine WaitOverAndOver(float seconds) {
    while (true) {
        co_await engine::Seconds(seconds);
    }
}

const Case runtime("runtime", [](Bench& bench) {
    for (int i = 0; i < ComponentCount; ++i) {
        engine::SceneObject::Create("Sleeper")->Add<Sleeper>();
    }
    Bench::Report("runtime_10k_idle_ms", bench.TimeFrames(Frames, false).meanMilliseconds);

    // The sleepers stay, so the second figure covers both kinds and the routines.
    for (int i = 0; i < ComponentCount; ++i) {
        const engine::Ref<Ticker> ticker = engine::SceneObject::Create("Ticker")->Add<Ticker>();
        if (i < RoutineCount) {
            // Waits run from 0 to 0.999 seconds, 0.25 for the 250th, which spreads the wakings
            // over many frames. The cast comes first, as whole-number division would make every
            // wait 0.
            ticker->Start(WaitOverAndOver(static_cast<float>(i) / RoutineCount));
        }
    }
    Bench::Report("runtime_10k_updates_ms", bench.TimeFrames(Frames, false).meanMilliseconds);
});

}  // namespace
}  // namespace benchmark
