#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "art/kit/mesh.h"

namespace art {

/// From 0xRRGGBB.
constexpr Color Rgb(uint32_t hex) {
    return engine::ColorFromBytes(static_cast<int>(hex >> 16 & 0xFF), static_cast<int>(hex >> 8 & 0xFF),
                                  static_cast<int>(hex & 0xFF));
}

/// Darker below 1 and lighter above. Alpha is kept.
constexpr Color Shade(const Color& color, float factor) {
    return {engine::Clamp01(color.r * factor), engine::Clamp01(color.g * factor), engine::Clamp01(color.b * factor),
            color.a};
}

/// Colours by name, so that a recipe states each once.
class Palette {
public:
    void Set(std::string name, const Color& color);

    /// The colour of that name, or one written out as "#RRGGBB" or "#RRGGBBAA". Anything else is an `Error`.
    Color Get(std::string_view name) const;

private:
    std::map<std::string, Color, std::less<>> _colors;
};

}  // namespace art
