#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/gl/handle.h"
#include "engine/render/image.h"
#include "engine/render/sampling.h"

namespace engine {

/// A picture that materials and canvases draw with: `textures/<name>.png`, or one made from an `Image`. Its pixels can
/// be read and changed, and are uploaded when it is next drawn. One read from a file keeps no copy of its pixels once
/// they are uploaded, nor once it has stayed undrawn from one `Assets::UnloadUnused` to the next, unless they have
/// been asked for: they are read from the file again when needed, which fails with an `Error` once the file is gone.
class Texture : public Asset {
public:
    static void Describe(Type<Texture>& type);

    /// One white pixel.
    Texture();
    explicit Texture(Image image, const Sampling& sampling = {});
    /// Blank, and with no pixels in memory: for a picture that its owner keeps anyway, such as the glyph atlas. The
    /// owner hands over what changes with `Update`, which only holds those bytes until the texture is next drawn.
    Texture(int width, int height, PixelFormat format);

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2 Size() const { return _size; }
    Vector2 TexelSize() const { return 1.0f / Size(); }
    PixelFormat Format() const { return _format; }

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
    /// For a picture about to be shown: one read from a file, whose pixels are not in memory and which has not been
    /// drawn, starts decoding them on a thread beside the main one, and takes them from there when it is first drawn
    /// or read, so that the frame that first shows it does not decode it. One that fails there is decoded again
    /// where it is needed, and fails there as it would have. Does nothing to any other texture.
    void DecodeAhead();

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
    void OnUnloadUnused() override;

    /// Brings back the pixels of a file that were let go.
    void Reread() const;
    /// Fills the levels below the first from the pixels in memory, or has the graphics device do it.
    void MakeMipmaps();

    struct Change {
        PixelRect area;
        std::vector<uint8_t> bytes;
    };

    /// The pixels that `DecodeAhead` is decoding.
    struct Ahead {
        std::string bytes;
        std::optional<Image> image;
        /// Last, so that it is waited for before the rest goes.
        std::future<void> decoded;
    };

    mutable std::optional<Image> _image;
    mutable std::unique_ptr<Ahead> _ahead;
    /// What `Update` handed over, not yet uploaded, for a texture whose owner keeps its pixels.
    std::vector<Change> _changes;
    bool _ownerKeepsPixels = false;
    PixelFormat _format = PixelFormat::Rgba8;
    bool _fromFile = false;
    mutable bool _keepPixels = false;
    /// Whether its pixels were in memory, undrawn, at the last `Assets::UnloadUnused`.
    bool _undrawnAtUnload = false;
    glm::ivec2 _size;
    engine::Sampling _sampling;
    gl::Handle _handle{gl::Kind::Texture};
    bool _samplingChanged = true;
    int _firstChangedRow = 0;
    int _endChangedRow = 0;
};

/// While one lives, the pictures of textures that are about to be loaded are decoded on threads beside the main one,
/// and a texture loaded from one of those files takes its pixels from there. Only the decoding and the pixels' memory
/// move: files are read and textures are made on the main thread, at the times and in the order they were.
/// A picture that fails, or whose file has changed by then, is decoded again by its texture, so that what goes wrong
/// is reported where and as it was. Main thread only; they may nest.
class TexturesAhead {
public:
    TexturesAhead();
    /// Waits for the pictures that no texture took.
    ~TexturesAhead();
    TexturesAhead(const TexturesAhead&) = delete;
    TexturesAhead& operator=(const TexturesAhead&) = delete;

    /// Starts on the picture of the texture that `Assets::Load<Texture>(name)` would read now, unless it is loaded
    /// already or there is no such file.
    void Decode(std::string_view name);

private:
    friend class Texture;

    struct Picture {
        std::string path;
        std::string bytes;
        Image image;
        /// Last, so that it is waited for before the rest goes.
        std::future<void> decoded;
    };

    /// The pixels decoded for that file, if any are. `wasAhead` tells whether the file was decoded ahead at all, so
    /// that one that failed there is decoded again at once, and fails where it would have.
    static std::optional<Image> Take(const AssetFile& file, bool& wasAhead);

    std::vector<std::unique_ptr<Picture>> _pictures;
    TexturesAhead* _outer;
};

}  // namespace engine
