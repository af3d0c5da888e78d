#pragma once

#include <utility>

#include "engine/base/scalar.h"
#include "engine/scene/time.h"

namespace quorrel {

/// The real seconds since `lastTime`, which becomes now. For what must move at its own pace in slow motion. The step is
/// kept short, so that nothing jumps after a pause or a long frame.
inline float TakeRealStep(double& lastTime) {
    constexpr float LongestStep = 0.02f;
    const double now = engine::Time::Real();
    return engine::Clamp(static_cast<float>(now - std::exchange(lastTime, now)), 0.0f, LongestStep);
}

}  // namespace quorrel
