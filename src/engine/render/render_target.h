#pragma once

#include "engine/render/render_texture.h"

namespace engine {

class Material;

/// An area to draw into. It does not own its texture, so it is only passed down.
struct RenderTarget {
    /// All of a texture.
    RenderTarget(RenderTexture& whole) : texture(&whole), area{0, 0, whole.Width(), whole.Height()} {}
    RenderTarget(RenderTexture* textureOrWindow, const PixelRect& viewport)
        : texture(textureOrWindow), area(viewport) {}

    /// None for the window.
    RenderTexture* texture;
    PixelRect area;
    /// Into the picture that a texture of several samples shows, past its samples, for drawing that fills all of it.
    bool pastSamples = false;
};

/// Stretches `source` over `destination`: as it is, or through one pass of an image effect's material, which sees it as
/// `_MainTex`. Without a graphics device nothing happens. A pass that the shader lacks is an `Error`.
void Blit(Texture& source, const RenderTarget& destination);
void Blit(Texture& source, const RenderTarget& destination, const Material& material, int pass = 0);

}  // namespace engine
