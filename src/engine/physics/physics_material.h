#pragma once

#include "engine/scene/object.h"

namespace engine {

/// How a surface grips and bounces. Of two that meet, the frictions are averaged so that 0 always slides, and the
/// greater bounciness counts.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;

    static void Describe(Type<PhysicsMaterial>& type);
    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

}  // namespace engine
