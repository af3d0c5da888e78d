/*
 * Blurs camera pictures, or adds a glow to them, by way of a small copy. Each effect has `Prepare`
 * size the small picture, fills it from the source, lets `Blur` work on it in place and then draws
 * into the destination. That order matters, as `Blur` reads whatever the small picture holds.
 */
#include "engine/render/image_effects.h"

#include "engine/assets/assets.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<BlurEffect, GlowEffect> registered;

constexpr int SmallBlurDivisor = 4;

}  // namespace

RenderTexture& SmallBlur::Prepare(const Texture& source) {
    _picture.SetSize(source.Width() / SmallBlurDivisor, source.Height() / SmallBlurDivisor);
    _halfway.SetSize(_picture.Width(), _picture.Height());
    return _picture;
}

void SmallBlur::Blur(float spread, int rounds) {
    if (!_material) {
        _material = Assets::Create<Material>("Hidden/Blur");
    }
    _material->SetVector("_BlurSize", {_picture.TexelSize() * spread, 0.0f, 0.0f});
    // Each round goes to the halfway picture and back, one pass each way, so the result ends in
    // `_picture`. With no rounds it stays as it was filled.
    for (int round = 0; round < rounds; ++round) {
        Blit(_picture, _halfway, *_material, 0);
        Blit(_halfway, _picture, *_material, 1);
    }
}

void BlurEffect::Describe(Type<BlurEffect>& type) {
    type.Field("spread", &BlurEffect::spread);
    type.Field("iterations", &BlurEffect::iterations);
}

void BlurEffect::Apply(RenderTexture& source, const RenderTarget& destination) {
    RenderTexture& small = _blur.Prepare(source);
    Blit(source, small);
    _blur.Blur(spread, iterations);
    Blit(small, destination);
}

void GlowEffect::Describe(Type<GlowEffect>& type) {
    type.Field("threshold", &GlowEffect::threshold);
    type.Field("intensity", &GlowEffect::intensity);
    type.Field("spread", &GlowEffect::spread);
}

void GlowEffect::Apply(RenderTexture& source, const RenderTarget& destination) {
    constexpr int BlurRounds = 2;
    if (!_material) {
        _material = Assets::Create<Material>("Hidden/Bloom");
    }
    RenderTexture& bright = _blur.Prepare(source);
    _material->SetFloat("_Threshold", threshold);
    _material->SetFloat("_Intensity", intensity);
    _material->SetTexture("_BloomTex", &bright);
    Blit(source, bright, *_material, 0);
    _blur.Blur(spread, BlurRounds);
    // Draws from the full-size source, with the small picture, blurred by now, bound as
    // `_BloomTex`.
    Blit(source, destination, *_material, 1);
}

}  // namespace engine
