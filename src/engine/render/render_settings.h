#pragma once

#include "engine/render/material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The light and air that all cameras share. It stays as it is when a scene is loaded.
struct RenderSettings {
    /// On faces that look up; `Sun` has the colour for those that look down.
    Color ambientLight{0.52f, 0.58f, 0.7f};
    /// Without one, a camera that clears to the sky shows its background colour.
    Ref<Material> skybox;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.79f, 0.85f, 0.91f};
    float fogDensity = 0.002f;  // for the exponential modes, to a metre
    float fogStartDistance = 80.0f;
    float fogEndDistance = 1100.0f;

    /// The settings in force, to read or to change.
    static RenderSettings& Current();
};

}  // namespace engine
