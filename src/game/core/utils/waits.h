#pragma once

#include <functional>

#include "engine/scene/routine.h"

namespace quorrel::VantorUtils {

/// Real time. Unlike the engine's waits, this and the next do not wait at all for 0 seconds or less.
engine::Routine WaitForSecondsNoTimeScale(float seconds);

/// As many physics steps as it takes to reach `seconds`. `shouldBreak` is asked before each, and ends the wait early.
engine::Routine WaitForSecondsFixed(float seconds, std::function<bool()> shouldBreak = {});

/// Game time, then the action, if there is one.
engine::Routine WaitAndExecuteAction(float delay, std::function<void()> action);

}  // namespace quorrel::VantorUtils
