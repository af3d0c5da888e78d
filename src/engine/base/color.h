#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/vector.h"

namespace engine {

/// A colour with straight alpha. Channels are usually 0..1, but arithmetic does not clamp them.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vector4 ToVector() const { return {r, g, b, a}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
};

namespace Colors {
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f};
inline constexpr Color Grey{0.5f, 0.5f, 0.5f};
inline constexpr Color White{1.0f, 1.0f, 1.0f};
inline constexpr Color Red{1.0f, 0.0f, 0.0f};
inline constexpr Color Green{0.0f, 1.0f, 0.0f};
inline constexpr Color Blue{0.0f, 0.0f, 1.0f};
inline constexpr Color Yellow{1.0f, 1.0f, 0.0f};
inline constexpr Color Cyan{0.0f, 1.0f, 1.0f};
inline constexpr Color Magenta{1.0f, 0.0f, 1.0f};
}  // namespace Colors

constexpr Color Lerp(const Color& from, const Color& to, float fraction) {
    return from + (to - from) * Clamp01(fraction);
}

/// From channels of 0..255.
constexpr Color ColorFromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

/// Reads "#RRGGBB" or "#RRGGBBAA"; the "#" may be left out. Anything else gives none.
std::optional<Color> TryParseColor(std::string_view text);

/// As `TryParseColor`, but anything else is an `Error`.
Color ParseColor(std::string_view text);

/// "RRGGBB" in capitals, as label markup takes it.
std::string ToHexRgb(const Color& color);
std::string ToHexRgba(const Color& color);

}  // namespace engine
