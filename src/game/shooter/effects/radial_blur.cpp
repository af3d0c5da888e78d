/*
 * Runs the picture through the blur shader, whose material is made on the first Apply and kept.
 * The settings are sent again on each call, so a change to the public fields shows in the next
 * picture.
 */
#include "game/shooter/effects/radial_blur.h"

#include "engine/assets/assets.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<RadialBlur> registered;

}  // namespace

void RadialBlur::Describe(engine::Type<RadialBlur>& type) {
    type.Field("rbShader", &RadialBlur::_rbShader);
    type.Field("blurRadius", &RadialBlur::blurRadius);
    type.Field("blurStrengh", &RadialBlur::blurStrengh);
    type.Field("blurCenter", &RadialBlur::blurCenter);
    type.Field("uniformBlur", &RadialBlur::uniformBlur);
}

void RadialBlur::OnStart() {
    if (!_rbShader) {
        engine::Log::Error("shader missing!");
    }
}

void RadialBlur::Apply(engine::RenderTexture& source, const engine::RenderTarget& destination) {
    if (!_rbShader) {
        // The destination must still be filled, so without a shader the source is copied as it is.
        engine::Blit(source, destination);
        return;
    }
    if (!_rbMaterial) {
        _rbMaterial = engine::Assets::Create<engine::Material>(_rbShader);
    }
    _rbMaterial->SetFloat("_BlurStrength", blurRadius);
    _rbMaterial->SetFloat("_BlurWidth", blurStrengh);
    // Halved from -1..1 to -0.5..0.5: a centre of (1, -1) is sent as (0.5, -0.5).
    _rbMaterial->SetVector("_BlurCenter", {blurCenter / 2.0f, 0.0f, 0.0f});
    _rbMaterial->SetFloat("_UniformBlur", uniformBlur);
    engine::Blit(source, destination, *_rbMaterial);
}

}  // namespace quorrel
