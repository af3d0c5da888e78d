#pragma once

#include "engine/render/texture.h"

namespace engine {

struct RenderTextureOptions {
    /// A camera needs one to draw solid things into it.
    bool depth = true;
    /// Any number above 1 gives smooth edges, from the 4 samples that every device has.
    int samples = 1;
};

/// A texture that cameras and effects draw into. It starts transparent, and its size is clamped to what an `Image`
/// allows.
class RenderTexture : public Texture {
public:
    static constexpr int SmoothSamples = 4;

    RenderTexture(int width, int height, const RenderTextureOptions& options = {});

    /// Loses the picture if the size changes.
    void SetSize(int width, int height);
    int Samples() const { return _options.samples > 1 ? SmoothSamples : 1; }
    void Clear(const Color& color);

    /// What has been drawn. Transparent without a graphics device.
    Image ReadPixels();

    /// For the engine's drawing. These need a context. `pastSamples` draws into the picture that is read, leaving the
    /// samples as they were, for drawing that fills all of it; drawing into the samples again, as a clear does, makes
    /// them what is read once more.
    void BindForDrawing(bool pastSamples = false);
    void BindForReading();
    /// The samples as they are, unresolved; the picture itself where there is one sample.
    void BindSamplesForReading();

private:
    void Allocate();
    void Resolve() override;

    RenderTextureOptions _options;
    gl::Handle _framebuffer{gl::Kind::Framebuffer};
    gl::Handle _depth{gl::Kind::Renderbuffer};
    gl::Handle _sampleFramebuffer{gl::Kind::Framebuffer};
    gl::Handle _samples{gl::Kind::Renderbuffer};
    bool _unresolved = false;
};

}  // namespace engine
