#pragma once

#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/scene/component.h"

namespace engine {

/// Changes the picture of the camera on its object while it is enabled. Several run in the order of the components.
class ImageEffect : public Component {
public:
    /// Must fill `destination`, usually with `Blit`. Only called when a picture is made. `source` may be the very
    /// picture that `destination` shows, already filled, for an effect that says it leaves the picture as it is.
    virtual void Apply(RenderTexture& source, const RenderTarget& destination) = 0;

    /// Whether the effect only reads the picture and leaves it as drawn. Alone on a camera that draws into all of a
    /// texture of one sample, such an effect reads that texture itself, which spares a copy of it and the wait for
    /// the copy before the effect can begin.
    virtual bool LeavesPicture() const { return false; }
};

/// Blurs a picture at a quarter of its width and height, which is what makes it cheap.
class SmallBlur {
public:
    /// The small picture, to be filled before `Blur`.
    RenderTexture& Prepare(const Texture& source);
    /// `spread` is the step of each of the `rounds`, in pixels of the small picture.
    void Blur(float spread, int rounds);

private:
    RenderTexture _picture{1, 1, {.depth = false}};
    RenderTexture _halfway{1, 1, {.depth = false}};
    Ref<Material> _material;
};

/// Blurs the whole picture.
class BlurEffect : public ImageEffect {
public:
    static void Describe(Type<BlurEffect>& type);

    float spread = 0.6f;
    int iterations = 2;

    void Apply(RenderTexture& source, const RenderTarget& destination) override;

private:
    SmallBlur _blur;
};

/// Makes what is bright bleed into its surroundings.
class GlowEffect : public ImageEffect {
public:
    static void Describe(Type<GlowEffect>& type);

    /// The brightness, 0 to 1, at which glowing begins.
    float threshold = 0.6f;
    float intensity = 1.0f;
    float spread = 1.5f;

    void Apply(RenderTexture& source, const RenderTarget& destination) override;

private:
    SmallBlur _blur;
    Ref<Material> _material;
};

}  // namespace engine
