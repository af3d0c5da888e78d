/*
 * Reads colours from hex text and writes them back, passing through whole bytes from 0 to 255.
 */
#include "engine/base/color.h"

#include <fmt/format.h>

#include "engine/base/encoding.h"
#include "engine/base/error.h"

namespace engine {
namespace {

// Clamping first keeps a channel to two hex digits: 1.5 gives 255, or FF.
int ToByte(float channel) {
    return RoundToInt(Clamp01(channel) * 255.0f);
}

}  // namespace

std::optional<Color> TryParseColor(std::string_view text) {
    const std::optional<std::string> bytes = FromHex(text.starts_with('#') ? text.substr(1) : text);
    if (!bytes || (bytes->size() != 3 && bytes->size() != 4)) {
        return std::nullopt;
    }
    // Plain `char` may be signed, and FF would then come out as -1 instead of 255.
    const auto channel = [&](size_t index) { return static_cast<unsigned char>((*bytes)[index]); };
    // Three bytes mean an opaque colour, so "#FF0000" gets an alpha of 255.
    return ColorFromBytes(channel(0), channel(1), channel(2), bytes->size() == 4 ? channel(3) : 255);
}

Color ParseColor(std::string_view text) {
    if (const std::optional<Color> color = TryParseColor(text)) {
        return *color;
    }
    throw Error(fmt::format("\"{}\" is not a colour: expected #RRGGBB or #RRGGBBAA", text));
}

std::string ToHexRgb(const Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

std::string ToHexRgba(const Color& color) {
    return fmt::format("{}{:02X}", ToHexRgb(color), ToByte(color.a));
}

}  // namespace engine
