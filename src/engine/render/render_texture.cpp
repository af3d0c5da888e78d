/*
 * Manages the framebuffers behind a texture that can be drawn into, and brings what was drawn to
 * where it is read. They are set up at the first bind or resolve: one around the texture itself
 * and, with several samples, a second around renderbuffers. Drawing into the samples sets
 * _unresolved, and the next Resolve copies them into the texture once and clears it.
 */
#include "engine/render/render_texture.h"

#include <GLES3/gl3.h>

#include "engine/base/error.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/gpu.h"

namespace engine {
namespace {

void AttachBuffer(gl::Handle& buffer, GLenum attachment, GLenum format, int samples, const Texture& size) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.Width(), size.Height());
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, const RenderTextureOptions& options)
    : Texture(width, height), _options(options) {}

void RenderTexture::SetSize(int width, int height) {
    if (width != Width() || height != Height()) {
        Resize(width, height);
        // Resetting this handle alone is enough: its absence makes the next bind or resolve call
        // Allocate, which also gives the sample and depth buffers their new size.
        _framebuffer.Reset();
    }
}

void RenderTexture::Clear(const Color& color) {
    if (Gpu::Available()) {
        BindForDrawing();
        gl::Clear(color, false, std::nullopt);
    }
}

Image RenderTexture::ReadPixels() {
    if (!Gpu::Available()) {
        return {Width(), Height()};
    }
    BindForReading();
    return gl::ReadPixels(Width(), Height());
}

void RenderTexture::BindForDrawing(bool pastSamples) {
    if (!_framebuffer.Exists()) {
        Allocate();
    }
    // Drawing past the samples clears the flag, or the next Resolve would copy the old samples
    // over the new picture.
    _unresolved = _sampleFramebuffer.Exists() && !pastSamples;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (_unresolved ? _sampleFramebuffer : _framebuffer).Id());
}

void RenderTexture::BindForReading() {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.Id());
}

void RenderTexture::BindSamplesForReading() {
    if (!_framebuffer.Exists()) {
        Allocate();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (_sampleFramebuffer.Exists() ? _sampleFramebuffer : _framebuffer).Id());
}

void RenderTexture::Allocate() {
    const gl::KeptTarget kept;
    // Zero asks for storage without multisampling, which the depth buffer must have to share a
    // framebuffer with the plain texture.
    const int samples = Samples() > 1 ? Samples() : 0;
    Upload();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer.Id());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Id(), 0);
    if (samples > 0) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _sampleFramebuffer.Id());
        AttachBuffer(_samples, GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, *this);
    }
    // Goes to whichever framebuffer was bound last: that of the samples if there are several,
    // otherwise the texture's own.
    if (_options.depth) {
        AttachBuffer(_depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples, *this);
    }
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Without this, the next bind would find a framebuffer, skip Allocate and draw into an
        // incomplete one.
        _framebuffer.Reset();
        throw Error("The graphics device cannot draw into a texture of {}x{}", Width(), Height());
    }
    gl::Clear(Colors::Clear, true, std::nullopt);
    // With several samples the clear reached only those, so the texture still has to be filled
    // from them.
    _unresolved = samples > 0;
}

void RenderTexture::Resolve() {
    if (!_framebuffer.Exists()) {
        Allocate();
    }
    if (_unresolved) {
        const gl::KeptTarget kept;
        const PixelRect whole{0, 0, Width(), Height()};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sampleFramebuffer.Id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer.Id());
        gl::CopyPixels(whole);
        _unresolved = false;
    }
}

}  // namespace engine
