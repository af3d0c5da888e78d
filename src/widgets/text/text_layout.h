#pragma once

#include "engine/base/vector.h"
#include "widgets/text/shaping.h"

namespace widgets {

/// The box that a text is laid out in, in interface units. A width or height of 0 is unlimited.
struct TextBox {
    float width = 0.0f;
    float height = 0.0f;
    int fontSize = 20;
    /// The size down to which the text shrinks to fit.
    int minFontSize = 20;
    /// In ems.
    float lineHeight = 1.25f;
    float spacing = 0.0f;
    int maxLines = 0;
};

struct TextLine {
    /// Left to right.
    Letters letters;
    float width = 0.0f;
};

/// A text broken into lines at the largest size at which it fits. One that fits at no size ends in an ellipsis.
struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<LetterGlyph> glyphs;
    float fontSize = 0.0f;
    float lineHeight = 0.0f;
    float spacing = 0.0f;
    float capHeight = 0.0f;
    engine::Vector2 size;
    /// Some of the text is left out, or a word is cut.
    bool overflows = false;

    float AdvanceOf(const Letter& letter) const {
        return letter.advance > 0.0f ? letter.advance * fontSize + spacing : 0.0f;
    }
};

TextLayout LayOut(const ShapedText& text, const Font& font, const TextBox& box);

}  // namespace widgets
