#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/color.h"

namespace engine {

/// A colour of one byte to a channel, as vertices and pictures store it.
struct Color32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    /// Clamps each channel to 0..1.
    static constexpr Color32 From(const Color& color) {
        const auto byte = [](float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255.0f + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

/// A rectangle of whole pixels, given by its lowest corner and its size.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    PixelRect Intersection(const PixelRect& other) const;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class PixelFormat { Rgba8, R8 };

/// Pixels in memory. Row 0 is the bottom of the picture and has the texture coordinate v = 0.
/// A size outside 1..`MaxSize`, or a place outside the picture, is an `Error`.
class Image {
public:
    static constexpr int MaxSize = 8192;

    /// Every byte starts as 0.
    Image(int width, int height, PixelFormat format = PixelFormat::Rgba8);

    /// Reads a PNG or a JPEG. A damaged or oversized one is an `Error` that names `name`.
    static Image Decode(std::string_view bytes, std::string_view name);
    /// `Decode` in two halves, so that the second may run on another thread while the memory of the pixels still
    /// comes from the caller's: a picture of the file's size, all zeros, and then the file's pixels in it. Each half
    /// throws what `Decode` would throw there.
    static Image BlankFor(std::string_view bytes, std::string_view name);
    /// The width and height that `BlankFor` would give, without taking memory for the pixels.
    static glm::ivec2 SizeOf(std::string_view bytes, std::string_view name);
    /// Whether the bytes are a PNG that ends with its closing chunk, which one cut short lacks. Cheap: what lies
    /// between may still be damaged, which only decoding finds.
    static bool IsWholePng(std::string_view bytes);
    static void DecodeInto(std::string_view bytes, std::string_view name, Image& blank);

    std::string EncodePng() const;
    /// Creates the folder if need be.
    void SavePng(const std::filesystem::path& path) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    PixelFormat Format() const { return _format; }
    int BytesPerPixel() const { return _format == PixelFormat::Rgba8 ? 4 : 1; }
    std::span<uint8_t> Bytes() { return _bytes; }
    std::span<const uint8_t> Bytes() const { return _bytes; }

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    void Fill(const Color& color);
    /// Replaces an area with tightly packed rows in this image's format, lowest row first.
    void Write(const PixelRect& area, std::span<const uint8_t> bytes);

    /// Each pixel of the result is the mean of `factor` × `factor` of these, weighted by their alpha.
    Image Shrunk(int factor) const;

private:
    size_t Offset(int x, int y) const;

    int _width;
    int _height;
    PixelFormat _format;
    std::vector<uint8_t> _bytes;
};

}  // namespace engine
