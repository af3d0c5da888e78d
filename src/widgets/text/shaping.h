#pragma once

#include "widgets/text/font.h"
#include "widgets/text/letter.h"

namespace widgets {

/// A glyph of a letter. Lengths are in ems of the label's size, from the letter's pen position.
struct LetterGlyph {
    const Typeface* typeface = nullptr;
    uint32_t id = 0;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    float spread = 0.0f;
};

struct ShapedText {
    Letters letters;
    /// What the letters' `firstGlyph` and `glyphCount` point into.
    std::vector<LetterGlyph> glyphs;
    /// The characters that no face of the font has. They are drawn as the replacement character.
    std::u32string missing;
};

/// Gives each letter its direction, its glyphs and its advance. The font must outlive the result.
ShapedText Shape(Letters letters, const Font& font);

/// Turns one line from reading order into the order in which it is drawn, left to right.
void PutInVisualOrder(std::span<Letter> line);

/// Whether this is Arabic that `ShapeArabic` has prepared, which shows by its presentation forms. It is drawn as it
/// stands, while Arabic in plain letters, as a player types it, is joined and turned round by the label.
bool IsInVisualOrder(std::span<const Letter> letters);

/// One line without tags, in joined presentation forms and visual order. Vowel marks are dropped; digits stay.
std::string ShapeArabic(std::string_view line);

}  // namespace widgets
