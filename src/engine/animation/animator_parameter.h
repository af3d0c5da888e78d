#pragma once

#include <string>

namespace engine {

/// A value that game code sets on an animator, and that its controller's blends and transitions read.
struct AnimatorParameter {
    enum class Kind { Float, Int, Bool, Trigger };

    std::string name;
    Kind kind = Kind::Float;
    /// 0 or 1 for a bool.
    float defaultValue = 0.0f;
};

}  // namespace engine
