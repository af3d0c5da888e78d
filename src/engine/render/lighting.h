#pragma once

#include "engine/render/render_settings.h"
#include "engine/scene/component.h"

namespace engine {

/// The one directional light, which shines along its object's forward axis. Of several, the last enabled counts.
class Sun : public Component {
public:
    static void Describe(Type<Sun>& type);

    Color color{1.0f, 0.91f, 0.78f};
    float intensity = 0.75f;
    /// The ambient light on faces that look down.
    Color groundColor{0.42f, 0.38f, 0.35f};
    /// What lit windows add; black by day.
    Color glow = Colors::Black;
    /// How much of the sunlight a shadow takes away, 0 to 1.
    float shadowStrength = 1.0f;
    /// Shadows fall no further from the object than about this, in metres. Less makes them sharper.
    float shadowRange = 400.0f;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Puts its settings in force whenever it is enabled.
class Lighting : public Component, public RenderSettings {
public:
    static void Describe(Type<Lighting>& type);

private:
    void OnEnable() override;
};

}  // namespace engine
