#include "engine/render/image.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace engine {
namespace {

bool IsValidSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= Image::MaxSize && height <= Image::MaxSize;
}

bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8");
}

}  // namespace

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int bottom = std::max(y, other.y);
    return {left, bottom, std::max(std::min(x + width, other.x + other.width) - left, 0),
            std::max(std::min(y + height, other.y + other.height) - bottom, 0)};
}

Image::Image(int width, int height, PixelFormat format) : _width(width), _height(height), _format(format) {
    if (!IsValidSize(width, height)) {
        throw Error("A picture cannot be {}x{} pixels", width, height);
    }
    _bytes.resize(static_cast<size_t>(width) * height * BytesPerPixel());
}

Image Image::Decode(std::string_view bytes, std::string_view name) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(std::min(bytes.size(), DefaultMaxFileBytes));
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!IsPngOrJpeg(bytes) || stbi_info_from_memory(data, size, &width, &height, &channels) == 0) {
        throw Error("{}: not a PNG or JPEG picture", name);
    }
    if (!IsValidSize(width, height)) {
        throw Error("{}: a picture cannot be {}x{} pixels", name, width, height);
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, STBI_rgb_alpha), stbi_image_free);
    if (!pixels) {
        throw Error("{}: the picture is damaged", name);
    }
    Image image(width, height);
    const size_t stride = static_cast<size_t>(width) * image.BytesPerPixel();
    for (int row = 0; row < height; ++row) {
        image.Write({0, height - 1 - row, width, 1}, {pixels.get() + row * stride, stride});
    }
    return image;
}

std::string Image::EncodePng() const {
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
    };
    // A file starts with the top row, hence the negative stride.
    if (stbi_write_png_to_func(append, &png, _width, _height, BytesPerPixel(), &_bytes[Offset(0, _height - 1)],
                               -_width * BytesPerPixel()) == 0) {
        throw Error("Cannot encode the picture");
    }
    return png;
}

void Image::SavePng(const std::filesystem::path& path) const {
    WriteFileAtomically(std::filesystem::absolute(path), EncodePng());
}

Color Image::Pixel(int x, int y) const {
    const uint8_t* pixel = &_bytes[Offset(x, y)];
    return _format == PixelFormat::R8 ? ColorFromBytes(pixel[0], 0, 0)
                                      : ColorFromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Image::SetPixel(int x, int y, const Color& color) {
    const Color32 bytes = Color32::From(color);
    std::memcpy(&_bytes[Offset(x, y)], &bytes, BytesPerPixel());
}

void Image::Fill(const Color& color) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            SetPixel(x, y, color);
        }
    }
}

void Image::Write(const PixelRect& area, std::span<const uint8_t> bytes) {
    const bool inside = area.x >= 0 && area.y >= 0 && area.width >= 0 && area.height >= 0 &&
                        area.width <= _width - area.x && area.height <= _height - area.y;
    const size_t stride = static_cast<size_t>(area.width) * BytesPerPixel();
    if (!inside || bytes.size() < stride * area.height) {
        throw Error("The pixels to write do not fit the picture");
    }
    for (int row = 0; row < area.height && stride > 0; ++row) {
        std::memcpy(&_bytes[Offset(area.x, area.y + row)], &bytes[row * stride], stride);
    }
}

Image Image::Shrunk(int factor) const {
    if (factor < 1) {
        throw Error("A picture cannot shrink by less than 1");
    }
    Image result(_width / factor, _height / factor, _format);
    const int samples = factor * factor;
    for (int y = 0; y < result._height; ++y) {
        for (int x = 0; x < result._width; ++x) {
            Color sum = Colors::Clear;
            for (int sample = 0; sample < samples; ++sample) {
                const Color pixel = Pixel(x * factor + sample % factor, y * factor + sample / factor);
                sum = sum + pixel.WithAlpha(1.0f) * pixel.a;
            }
            if (sum.a > 0.0f) {
                result.SetPixel(x, y, (sum * (1.0f / sum.a)).WithAlpha(sum.a / static_cast<float>(samples)));
            }
        }
    }
    return result;
}

size_t Image::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw Error("Pixel ({}, {}) lies outside a picture of {}x{}", x, y, _width, _height);
    }
    return (static_cast<size_t>(y) * _width + x) * BytesPerPixel();
}

}  // namespace engine
