#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "art/kit/mesh.h"

namespace art {

/// A fraction of 0..1, clamped, as 0..255.
uint8_t ToByte(float fraction);
std::array<uint8_t, 4> ToBytes(const Color& color);

/// A picture with straight alpha. (0, 0) is its top left pixel; what is drawn outside it is clipped.
class Image {
public:
    Image(int width, int height, const Color& fill = engine::Colors::Clear);

    int Width() const { return _width; }
    int Height() const { return _height; }

    /// The pixel must be inside the picture.
    Color& At(int x, int y) { return _pixels[y * _width + x]; }
    const Color& At(int x, int y) const { return _pixels[y * _width + x]; }

    /// Sets each pixel from the place of its centre, given as 0..1 across and down.
    void Generate(const std::function<Color(Vector2)>& colorAt);

    /// Overwrites a rectangle, alpha included.
    void Fill(int x, int y, int width, int height, const Color& color);

    /// These lay colour over what is there.
    void Blend(int x, int y, const Color& color);
    void BlendImage(const Image& other, int x, int y);

    /// A copy `factor` times smaller, each pixel the average of those it covers.
    Image Shrunk(int factor) const;

private:
    int _width;
    int _height;
    std::vector<Color> _pixels;
};

/// The bytes of an RGBA PNG file.
std::string EncodePng(const Image& image);

}  // namespace art
