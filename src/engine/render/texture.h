#pragma once

#include <optional>

#include "engine/assets/asset.h"
#include "engine/render/gl/handle.h"
#include "engine/render/image.h"
#include "engine/render/sampling.h"

namespace engine {

/// A picture that materials and canvases draw with: `textures/<name>.png`, or one made from an `Image`. It keeps its
/// pixels, which can be read and changed, and uploads them when it is next drawn.
class Texture : public Asset {
public:
    static void Describe(Type<Texture>& type);

    /// One white pixel.
    Texture();
    explicit Texture(Image image, const Sampling& sampling = {});

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2 Size() const { return _size; }
    Vector2 TexelSize() const { return 1.0f / Size(); }
    PixelFormat Format() const { return _image ? _image->Format() : PixelFormat::Rgba8; }

    /// An `Error` for a render texture, which has `RenderTexture::ReadPixels`.
    const Image& Pixels() const;
    /// The size may change.
    void SetPixels(Image image);
    /// See `Image::Write`.
    void Update(const PixelRect& area, std::span<const uint8_t> bytes);

    const engine::Sampling& Sampling() const { return _sampling; }
    void SetSampling(const engine::Sampling& sampling);

    /// For the engine's drawing. Needs a context. Without `mayRepeat` its edges are clamped whatever its sampling.
    void Bind(int unit, bool mayRepeat = true);

protected:
    /// One with no pixels in memory.
    Texture(int width, int height);

    /// Binds to the active unit, and uploads what has changed.
    void Upload();
    /// Brings the picture up to date before it is read.
    virtual void Resolve() {}
    void Resize(int width, int height);
    unsigned Id() { return _handle.Id(); }

private:
    void Read(const AssetFile& file) override;

    std::optional<Image> _image;
    glm::ivec2 _size;
    engine::Sampling _sampling;
    gl::Handle _handle{gl::Kind::Texture};
    bool _samplingChanged = true;
    int _firstChangedRow = 0;
    int _endChangedRow = 0;
};

}  // namespace engine
