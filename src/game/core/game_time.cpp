/*
 * Keeps the pause flag and the requested scale as one per-run state, and passes each change
 * through `Apply`, which stores both and then sets the engine's scale.
 */
#include "game/core/game_time.h"

#include "engine/scene/time.h"
#include "game/core/per_run.h"

namespace quorrel::GameTime {
namespace {

struct State {
    bool paused = false;
    float timeScale = 1.0f;
};

void Apply(State state) {
    PerRun<State>() = state;
    engine::Time::SetScale(state.paused ? 0.0f : state.timeScale);
}

}  // namespace

float TimeScale() {
    return PerRun<State>().timeScale;
}

void SetTimeScale(float scale) {
    // While paused, a scale of 0.5 is only stored: the engine stays at 0 until `Resume` applies
    // it.
    Apply({Paused(), scale});
}

void Pause() {
    Apply({true, TimeScale()});
}

void Resume() {
    Apply({false, TimeScale()});
}

bool Paused() {
    return PerRun<State>().paused;
}

}  // namespace quorrel::GameTime
