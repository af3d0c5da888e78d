/*
 * Keeps a picture as float colours in one row-by-row array, draws into it, and turns it into bytes
 * only when it is encoded as PNG. Fill and Blend do the clipping, because At does no bounds check.
 * A picture can be drawn large, averaged down with Shrunk for soft edges and then handed to
 * EncodePng.
 */
#include "art/kit/image.h"

#include <algorithm>

#include <stb/stb_image_write.h>

#include "engine/base/error.h"

namespace art {

uint8_t ToByte(float fraction) {
    // The cast cuts off the fraction, so the added half makes it round to nearest: 0.5 gives 128.
    return static_cast<uint8_t>(engine::Clamp01(fraction) * 255.0f + 0.5f);
}

std::array<uint8_t, 4> ToBytes(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Image::Image(int width, int height, const Color& fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

void Image::Generate(const std::function<Color(Vector2)>& colorAt) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            At(x, y) = colorAt((Vector2(x, y) + 0.5f) / Vector2(_width, _height));
        }
    }
}

void Image::Fill(int x, int y, int width, int height, const Color& color) {
    // Clipping the range itself leaves nothing to loop over outside the picture: x = -2 with width
    // 5 fills columns 0 to 2.
    for (int row = std::max(y, 0); row < std::min(y + height, _height); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + width, _width); ++column) {
            At(column, row) = color;
        }
    }
}

void Image::Blend(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || color.a <= 0.0f) {
        return;
    }
    Color& pixel = At(x, y);
    const float alpha = color.a + pixel.a * (1.0f - color.a);
    // The early return keeps `alpha` above 0 for this division. Over a clear pixel the weight is
    // 1, so its hidden colour does not show; half-opaque paint over an opaque pixel has weight
    // 0.5.
    pixel = engine::Lerp(pixel, color, color.a / alpha).WithAlpha(alpha);
}

void Image::BlendImage(const Image& other, int x, int y) {
    for (int row = 0; row < other._height; ++row) {
        for (int column = 0; column < other._width; ++column) {
            Blend(x + column, y + row, other.At(column, row));
        }
    }
}

Image Image::Shrunk(int factor) const {
    // Rounds down, so a remainder at the right and bottom is left out: 10 pixels by 4 give 2, and
    // the last two columns are ignored.
    Image small(_width / factor, _height / factor);
    for (int y = 0; y < small._height; ++y) {
        for (int x = 0; x < small._width; ++x) {
            // Weighted by alpha, or clear pixels would darken the edges.
            Color sum = engine::Colors::Clear;
            for (int row = y * factor; row < (y + 1) * factor; ++row) {
                for (int column = x * factor; column < (x + 1) * factor; ++column) {
                    sum = sum + At(column, row).WithAlpha(1.0f) * At(column, row).a;
                }
            }
            if (sum.a > 0.0f) {
                // Colour is divided by the summed alpha, but alpha by the pixel count: one opaque
                // red pixel among four gives pure red at alpha 0.25.
                small.At(x, y) = (sum * (1.0f / sum.a)).WithAlpha(sum.a / static_cast<float>(factor * factor));
            }
        }
    }
    return small;
}

std::string EncodePng(const Image& image) {
    constexpr int Channels = 4;
    std::vector<std::array<uint8_t, Channels>> pixels;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            pixels.push_back(ToBytes(image.At(x, y)));
        }
    }
    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // A stride of 0 means tightly packed rows; a result of 0 means failure.
    if (stbi_write_png_to_func(append, &bytes, image.Width(), image.Height(), Channels, pixels.data(), 0) == 0) {
        throw engine::Error("The picture could not be encoded");
    }
    return bytes;
}

}  // namespace art
