#pragma once

#include "engine/base/vector.h"

namespace engine {

struct Fixture;

/// Two fixtures that touch or overlap during a step.
struct FixturePair {
    Fixture* first = nullptr;
    Fixture* second = nullptr;
    /// One of them is a trigger. There is then no point or normal.
    bool sensed = false;
    Vector3 point{0.0f};
    /// From the second towards the first.
    Vector3 normal{0.0f};
};

}  // namespace engine
