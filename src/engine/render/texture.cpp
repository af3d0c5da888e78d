#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <GLES3/gl3.h>

#include "engine/assets/content_check.h"
#include "engine/assets/content_files.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/render/gpu.h"
#include "engine/scene/runtime_state.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Texture> registered;

/// Textures read from files are decoded when first drawn; this finds a damaged picture before then.
const ContentCheck picturesCheck(+[] {
    const TypeInfo& kind = TypeInfo::Of(typeid(Texture));
    for (const std::string& path : ContentFiles::List(kind.Folder())) {
        if (path.ends_with(".png") || path.ends_with(".jpg")) {
            Log::Guard([&] { Image::Decode(ContentFiles::Read(path), path); });
        }
    }
});

/// The innermost that lives.
TexturesAhead* texturesAhead = nullptr;

void ApplySampling(const Sampling& sampling) {
    const GLint filter = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Blending two mipmap levels would double the cost of every textured pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
}

uint8_t Mean(unsigned a, unsigned b) {
    return static_cast<uint8_t>((a + b + 1) / 2);
}

using Bytes16 = uint8_t __attribute__((vector_size(16)));

/// `Mean` of each pair of bytes.
Bytes16 Means(Bytes16 a, Bytes16 b) {
    return (a | b) - ((a ^ b) >> 1);
}

Bytes16 Load16(const uint8_t* bytes) {
    Bytes16 loaded;
    std::memcpy(&loaded, bytes, sizeof loaded);
    return loaded;
}

/// The first pixel of each pair in 32 bytes, and the second, for pixels of `Channels` bytes.
template <size_t Channels>
std::pair<Bytes16, Bytes16> Pairs(const uint8_t* bytes) {
    const Bytes16 first = Load16(bytes);
    const Bytes16 second = Load16(bytes + sizeof(Bytes16));
    if constexpr (Channels == 4) {
        return {__builtin_shufflevector(first, second, 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27),
                __builtin_shufflevector(first, second, 4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31)};
    } else {
        return {__builtin_shufflevector(first, second, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30),
                __builtin_shufflevector(first, second, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31)};
    }
}

/// One row of the next level, for a picture whose pixels all have their pair to the right: sixteen bytes at a time.
template <size_t Channels>
void HalveRow(const uint8_t* low, const uint8_t* high, uint8_t* to, size_t halfWidth) {
    const size_t bytes = halfWidth * Channels;
    size_t out = 0;
    for (; out + sizeof(Bytes16) <= bytes; out += sizeof(Bytes16)) {
        const auto [lowLeft, lowRight] = Pairs<Channels>(low + 2 * out);
        const auto [highLeft, highRight] = Pairs<Channels>(high + 2 * out);
        const Bytes16 mean = Means(Means(lowLeft, lowRight), Means(highLeft, highRight));
        std::memcpy(to + out, &mean, sizeof mean);
    }
    for (; out < bytes; ++out) {
        const size_t at = 2 * out - out % Channels;
        to[out] = Mean(Mean(low[at], low[at + Channels]), Mean(high[at], high[at + Channels]));
    }
}

/// The next level of a mipmap chain: each pixel is the mean of the two by two below it, rounded as a graphics device
/// rounds it, a pair across and then the pair of results. A lone last row or column is counted twice.
Image HalvedForMipmap(const Image& image) {
    const int width = image.Width();
    const int height = image.Height();
    const size_t channels = image.BytesPerPixel();
    Image half(std::max(width / 2, 1), std::max(height / 2, 1), image.Format());
    const uint8_t* const from = image.Bytes().data();
    uint8_t* const to = half.Bytes().data();
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    const auto halfWidth = static_cast<size_t>(half.Width());
    for (int y = 0; y < half.Height(); ++y) {
        const uint8_t* const low = from + static_cast<size_t>(2 * y) * rowBytes;
        const uint8_t* const high = from + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * rowBytes;
        uint8_t* const row = to + y * halfWidth * channels;
        if (width % 2 == 0 && channels == 4) {
            HalveRow<4>(low, high, row, halfWidth);
        } else if (width % 2 == 0 && channels == 1) {
            HalveRow<1>(low, high, row, halfWidth);
        } else {
            for (size_t x = 0; x < halfWidth; ++x) {
                const size_t left = 2 * x * channels;
                const size_t right = std::min(2 * x + 1, static_cast<size_t>(width) - 1) * channels;
                for (size_t channel = 0; channel < channels; ++channel) {
                    row[x * channels + channel] = Mean(Mean(low[left + channel], low[right + channel]),
                                                       Mean(high[left + channel], high[right + channel]));
                }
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

Texture::Texture(int width, int height, PixelFormat format) : _ownerKeepsPixels(true), _format(format) {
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
    _ahead.reset();
    Resize(image.Width(), image.Height());
    _format = image.Format();
    _image = std::move(image);
    _fromFile = false;
}

void Texture::Reread() const {
    if (_image || !_fromFile) {
        return;
    }
    if (const std::unique_ptr<Ahead> ahead = std::move(_ahead)) {
        try {
            ahead->decoded.get();
            _image = std::move(ahead->image);
            return;
        } catch (const std::exception&) {
            // Decoded again below, which reports what is wrong.
        }
    }
    _image = Image::Decode(ContentFiles::Read(FilePath()), FilePath());
}

void Texture::DecodeAhead() {
    if (_image || _ahead || !_fromFile || _handle.Exists()) {
        return;
    }
    try {
        auto ahead = std::make_unique<Ahead>(ContentFiles::Read(FilePath()));
        ahead->decoded = std::async(std::launch::async, [&ahead = *ahead, path = FilePath()] {
            // Taking the pixels' memory there too spares the main thread filling it with zeros, page by page.
            ahead.image = Image::BlankFor(ahead.bytes, path);
            Image::DecodeInto(ahead.bytes, path, *ahead.image);
        });
        _ahead = std::move(ahead);
    } catch (const std::exception&) {
        // Not decoded ahead: drawing it says what is wrong.
    }
}

void Texture::Update(const PixelRect& area, std::span<const uint8_t> bytes) {
    if (_ownerKeepsPixels) {
        const bool inside = area.x >= 0 && area.y >= 0 && area.width >= 0 && area.height >= 0 &&
                            area.width <= Width() - area.x && area.height <= Height() - area.y;
        const size_t size = static_cast<size_t>(area.width) * area.height * (_format == PixelFormat::R8 ? 1 : 4);
        if (!inside || bytes.size() < size) {
            throw Error("The pixels to write do not fit texture {}", Name());
        }
        _changes.push_back({area, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)}});
        return;
    }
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
    if (isNew || _samplingChanged) {
        // Before the first level is given: told that there will be smaller levels, the driver makes room for all of
        // them at once. Given them one by one under the default filter, a software rasteriser keeps each level apart,
        // and when the texture is first drawn takes memory for all of them again and copies them there.
        ApplySampling(_sampling);
    }
    if (isNew) {
        glTexImage2D(GL_TEXTURE_2D, 0, isMask ? GL_R8 : GL_RGBA8, Width(), Height(), 0, format, GL_UNSIGNED_BYTE,
                     _image ? _image->Bytes().data() : nullptr);
    } else if (_endChangedRow > 0) {
        const size_t skipped = static_cast<size_t>(_firstChangedRow) * Width() * _image->BytesPerPixel();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _firstChangedRow, Width(), _endChangedRow - _firstChangedRow, format,
                        GL_UNSIGNED_BYTE, _image->Bytes().data() + skipped);
    }
    const bool changed = _endChangedRow > 0 || !_changes.empty();
    for (const Change& change : _changes) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, change.area.x, change.area.y, change.area.width, change.area.height, format,
                        GL_UNSIGNED_BYTE, change.bytes.data());
    }
    _changes.clear();
    if (_sampling.mipmaps && (isNew || _samplingChanged || changed)) {
        MakeMipmaps();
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
    bool wasAhead = false;
    if (std::optional<Image> decoded = TexturesAhead::Take(file, wasAhead)) {
        SetPixels(std::move(*decoded));
    } else if (!wasAhead && Image::IsWholePng(file.bytes) && ContentFiles::Lasts(file.path)) {
        // Decoded when first drawn or read, as after `OnUnloadUnused`: many, such as the pictures of a mission's
        // popups and its scope, are not drawn for a long while, if ever. The content check decodes them all.
        const glm::ivec2 size = Image::SizeOf(file.bytes, file.path);
        Resize(size.x, size.y);
        _format = PixelFormat::Rgba8;
        _image.reset();
    } else {
        SetPixels(Image::Decode(file.bytes, file.path));
    }
    _fromFile = true;
    SetSampling({.repeat = true, .mipmaps = true});
}

void Texture::OnUnloadUnused() {
    // Those of the scene just loaded are drawn soon, and would only be decoded twice; those that a whole scene has
    // left undrawn, such as the pictures of windows that are closed, are read again if they are ever shown. One that
    // only a bundle has keeps its pixels, as the bundle may be gone by then.
    const bool undrawn = (_image || _ahead) && _fromFile && !_keepPixels && ContentFiles::Lasts(FilePath());
    if (undrawn && _undrawnAtUnload) {
        _image.reset();
        _ahead.reset();
        _undrawnAtUnload = false;
    } else {
        _undrawnAtUnload = undrawn;
    }
}

void Texture::Resize(int width, int height) {
    _size = glm::clamp(glm::ivec2(width, height), 1, Image::MaxSize);
    _handle.Reset();
}

TexturesAhead::TexturesAhead() : _outer(std::exchange(texturesAhead, this)) {}

TexturesAhead::~TexturesAhead() {
    texturesAhead = _outer;
}

void TexturesAhead::Decode(std::string_view name) {
    RuntimeState& state = RuntimeState::Get();
    const TypeInfo& kind = TypeInfo::Of(typeid(Texture));
    try {
        const std::string path = state.files.Find(kind.Folder(), name, kind.Extensions());
        const auto taken = [&](const std::unique_ptr<Picture>& picture) { return picture->path == path; };
        if (path.empty() || state.assets.Has(path) || std::ranges::any_of(_pictures, taken)) {
            return;
        }
        auto picture = std::make_unique<Picture>(path, state.files.Read(path), Image(1, 1));
        // Taking the pixels' memory there too spares the main thread filling it with zeros, page by page.
        picture->decoded = std::async(std::launch::async, [&picture = *picture] {
            picture.image = Image::BlankFor(picture.bytes, picture.path);
            Image::DecodeInto(picture.bytes, picture.path, picture.image);
        });
        _pictures.push_back(std::move(picture));
    } catch (const std::exception&) {
        // Not decoded ahead: loading the texture says what is wrong.
    }
}

std::optional<Image> TexturesAhead::Take(const AssetFile& file, bool& wasAhead) {
    for (TexturesAhead* ahead = texturesAhead; ahead != nullptr; ahead = ahead->_outer) {
        const auto found =
            std::ranges::find_if(ahead->_pictures, [&](const auto& picture) { return picture->path == file.path; });
        if (found == ahead->_pictures.end()) {
            continue;
        }
        wasAhead = true;
        const std::unique_ptr<Picture> picture = std::move(*found);
        ahead->_pictures.erase(found);
        try {
            picture->decoded.get();
        } catch (const std::exception&) {
            return std::nullopt;
        }
        return picture->bytes == file.bytes ? std::optional(std::move(picture->image)) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
