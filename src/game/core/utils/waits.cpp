/*
 * Coroutines that wait by real time, by physics steps or by game time.
 */
#include "game/core/utils/waits.h"

#include "engine/scene/time.h"

namespace quorrel::VantorUtils {

engine::Routine WaitForSecondsNoTimeScale(float seconds) {
    if (seconds > 0.0f) {
        co_await engine::RealSeconds(seconds);
    }
}

engine::Routine WaitForSecondsFixed(float seconds, std::function<bool()> shouldBreak) {
    float waited = 0.0f;
    while (waited < seconds && !(shouldBreak && shouldBreak())) {
        // The step is counted before it is awaited. If a step were 0.02 seconds, a wait of 0.05
        // would take three.
        waited += engine::Time::PhysicsStepSeconds;
        co_await engine::PhysicsStep();
    }
}

engine::Routine WaitAndExecuteAction(float delay, std::function<void()> action) {
    co_await engine::Seconds(delay);
    if (action) {
        action();
    }
}

}  // namespace quorrel::VantorUtils
