#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace widgets {

/// One character of a text on its way to the screen, with what markup and shaping have said about it.
struct Letter {
    /// The code of a letter that is an icon.
    static constexpr char32_t Icon = 0xE000;

    char32_t code = 0;
    /// Its place among the letters of the unwrapped text.
    uint32_t index = 0;
    /// Replaces the label's colour.
    std::optional<engine::Color> color;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    bool struck = false;
    /// The glyph of the icon font, or 0.
    uint32_t icon = 0;

    /// In ems. 0 for a letter with no glyph of its own.
    float advance = 0.0f;
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    /// The bidirectional embedding level: odd is right to left.
    int8_t level = 0;
};

using Letters = std::vector<Letter>;

/// The letters of UTF-8 text. With `markup`, tags are taken out and applied: `[RRGGBB]`, `[RRGGBBAA]` or a theme
/// colour such as `[accent]` until `[-]`; `[b]`, `[i]`, `[u]` and `[s]` until `[/b]` and so on; `[:star]` for an icon.
/// A tag may stay open. Anything else in brackets is plain text, and invalid UTF-8 becomes U+FFFD. Of the combining
/// marks on one character only the first three are kept.
Letters ReadLetters(std::string_view text, bool markup);

std::string ToText(std::span<const Letter> letters);

/// The text without its tags and icons.
std::string StripMarkup(std::string_view text);

}  // namespace widgets
