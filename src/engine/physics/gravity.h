#pragma once

#include "engine/base/vector.h"

namespace engine {

/// Metres a second, each second.
inline constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};

}  // namespace engine
