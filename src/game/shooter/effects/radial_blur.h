#pragma once

#include "engine/render/image_effects.h"

namespace quorrel {

/// Streaks the picture away from a point, as at great speed. Without a shader it leaves the picture alone.
class RadialBlur : public engine::ImageEffect {
public:
    static void Describe(engine::Type<RadialBlur>& type);

    /// How soon the streaks take over, going outwards.
    float blurRadius = 2.2f;
    /// Their length.
    float blurStrengh = 1.0f;
    /// From -1 to 1 across the picture.
    engine::Vector2 blurCenter{0.0f};
    float uniformBlur = 0;

    void Apply(engine::RenderTexture& source, const engine::RenderTarget& destination) override;

private:
    void OnStart() override;

    engine::Ref<engine::Shader> _rbShader;
    engine::Ref<engine::Material> _rbMaterial;
};

}  // namespace quorrel
