#include "engine/render/texture.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/assets/content_files.h"
#include "engine/base/error.h"
#include "engine/render/gpu.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Texture> registered;

void ApplySampling(const Sampling& sampling) {
    const GLint filter = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Blending two mipmap levels would double the cost of every textured pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
}

/// The next level of a mipmap chain: each pixel is the mean of the two by two below it, rounded as a graphics device
/// rounds it, a pair across and then the pair of results. A lone last row or column is counted twice.
Image HalvedForMipmap(const Image& image) {
    const int width = image.Width();
    const int height = image.Height();
    const int channels = image.BytesPerPixel();
    Image half(std::max(width / 2, 1), std::max(height / 2, 1), image.Format());
    const std::span<const uint8_t> from = image.Bytes();
    const std::span<uint8_t> to = half.Bytes();
    const auto mean = [](int a, int b) { return (a + b + 1) / 2; };
    size_t out = 0;
    for (int y = 0; y < half.Height(); ++y) {
        const size_t low = static_cast<size_t>(2 * y) * width;
        const size_t high = static_cast<size_t>(std::min(2 * y + 1, height - 1)) * width;
        for (int x = 0; x < half.Width(); ++x) {
            const size_t left = static_cast<size_t>(2 * x);
            const size_t right = static_cast<size_t>(std::min(2 * x + 1, width - 1));
            for (int channel = 0; channel < channels; ++channel) {
                const auto at = [&](size_t row, size_t column) { return from[(row + column) * channels + channel]; };
                to[out++] = static_cast<uint8_t>(
                    mean(mean(at(low, left), at(low, right)), mean(at(high, left), at(high, right))));
            }
        }
    }
    return half;
}

}  // namespace

void Texture::Describe(Type<Texture>& type) {
    type.Files("textures", {".png", ".jpg"});
}

Texture::Texture() : Texture(Image(1, 1)) {
    _image->Fill(Colors::White);
}

Texture::Texture(Image image, const engine::Sampling& sampling) : _sampling(sampling) {
    SetPixels(std::move(image));
}

Texture::Texture(int width, int height) {
    Resize(width, height);
}

const Image& Texture::Pixels() const {
    _keepPixels = true;
    Reread();
    if (!_image) {
        throw Error("Texture {} has no pixels in memory", Name());
    }
    return *_image;
}

void Texture::SetPixels(Image image) {
    Resize(image.Width(), image.Height());
    _format = image.Format();
    _image = std::move(image);
    _fromFile = false;
}

void Texture::Reread() const {
    if (!_image && _fromFile) {
        _image = Image::Decode(ContentFiles::Read(FilePath()), FilePath());
    }
}

void Texture::Update(const PixelRect& area, std::span<const uint8_t> bytes) {
    _keepPixels = true;
    Reread();
    if (!_image) {
        throw Error("Texture {} has no pixels to update", Name());
    }
    _image->Write(area, bytes);
    _firstChangedRow = _endChangedRow == 0 ? area.y : std::min(_firstChangedRow, area.y);
    _endChangedRow = std::max(_endChangedRow, area.y + area.height);
}

void Texture::SetSampling(const engine::Sampling& sampling) {
    _sampling = sampling;
    _samplingChanged = true;
}

void Texture::Bind(int unit, bool mayRepeat) {
    glActiveTexture(GL_TEXTURE0 + unit);
    Resolve();
    Upload();
    const GLint wrap = _sampling.repeat && mayRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::Upload() {
    const bool isNew = !_handle.Exists();
    if (isNew) {
        Reread();
    }
    const bool isMask = Format() == PixelFormat::R8;
    const GLenum format = isMask ? GL_RED : GL_RGBA;
    glBindTexture(GL_TEXTURE_2D, _handle.Id());
    if (isNew) {
        glTexImage2D(GL_TEXTURE_2D, 0, isMask ? GL_R8 : GL_RGBA8, Width(), Height(), 0, format, GL_UNSIGNED_BYTE,
                     _image ? _image->Bytes().data() : nullptr);
    } else if (_endChangedRow > 0) {
        const size_t skipped = static_cast<size_t>(_firstChangedRow) * Width() * _image->BytesPerPixel();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _firstChangedRow, Width(), _endChangedRow - _firstChangedRow, format,
                        GL_UNSIGNED_BYTE, _image->Bytes().data() + skipped);
    }
    if (isNew || _samplingChanged || _endChangedRow > 0) {
        ApplySampling(_sampling);
        if (_sampling.mipmaps) {
            MakeMipmaps();
        }
    }
    _samplingChanged = false;
    _endChangedRow = 0;
    if (_fromFile && !_keepPixels) {
        _image.reset();
    }
}

void Texture::MakeMipmaps() {
    // A software rasteriser draws each level as a picture of its own, and from then on, in every frame, waits for all
    // that has been drawn so far when the texture is first drawn with: 2-3 ms of a frame of 11 at the lowest quality.
    // Levels worked out here are only copied.
    if (!Gpu::IsSoftware() || !_image) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    const bool isMask = Format() == PixelFormat::R8;
    Image level = HalvedForMipmap(*_image);
    for (int index = 1;; ++index) {
        glTexImage2D(GL_TEXTURE_2D, index, isMask ? GL_R8 : GL_RGBA8, level.Width(), level.Height(), 0,
                     isMask ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, level.Bytes().data());
        if (level.Width() == 1 && level.Height() == 1) {
            break;
        }
        level = HalvedForMipmap(level);
    }
}

void Texture::Read(const AssetFile& file) {
    SetPixels(Image::Decode(file.bytes, file.path));
    _fromFile = true;
    SetSampling({.repeat = true, .mipmaps = true});
}

void Texture::OnUnloadUnused() {
    // Those of the scene just loaded are drawn soon, and would only be decoded twice; those that a whole scene has
    // left undrawn, such as the pictures of windows that are closed, are read again if they are ever shown. One that
    // only a bundle has keeps its pixels, as the bundle may be gone by then.
    const bool undrawn = _image && _fromFile && !_keepPixels && ContentFiles::Lasts(FilePath());
    if (undrawn && _undrawnAtUnload) {
        _image.reset();
        _undrawnAtUnload = false;
    } else {
        _undrawnAtUnload = undrawn;
    }
}

void Texture::Resize(int width, int height) {
    _size = glm::clamp(glm::ivec2(width, height), 1, Image::MaxSize);
    _handle.Reset();
}

}  // namespace engine
