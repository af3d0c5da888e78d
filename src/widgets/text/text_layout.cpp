/*
 * Fits shaped text into a box by wrapping it at ever smaller sizes, then builds the lines that are
 * drawn. Shaping is in ems, so one `ShapedText` serves every size and only the wrapping is
 * repeated. Lines stay in reading order while the ellipsis is added and spaces are trimmed, and
 * are put in visual order and measured last.
 */
#include "widgets/text/text_layout.h"

#include <algorithm>

#include "widgets/text/characters.h"
#include "widgets/text/wrapper.h"

namespace widgets {
namespace {

constexpr float Unlimited = 1e7f;

WrappedText WrapAt(const ShapedText& text, const TextBox& box, int fontSize) {
    const auto size = static_cast<float>(fontSize);
    const float lineHeight = size * box.lineHeight;
    // The space between lines is not needed above the first and below the last.
    const float leading = std::max(0.0f, lineHeight - size);
    // Every advance includes spacing, even the last on a line, so the width gains one spacing to
    // make up for it. For the height, a box of 45 at size 20 and line height 25 becomes 50 and
    // holds two lines.
    return Wrap(text.letters, {.width = box.width > 0.0f ? box.width + box.spacing * size : Unlimited,
                               .height = box.height > 0.0f ? std::max(box.height + leading, lineHeight) : Unlimited,
                               .lineHeight = lineHeight,
                               .maxLines = box.maxLines,
                               .fontSize = size,
                               .spacing = box.spacing * size});
}

float WidthOf(const Letters& letters, const TextLayout& layout) {
    float width = 0.0f;
    for (const Letter& letter : letters) {
        width += layout.AdvanceOf(letter);
    }
    // Drops the spacing after the last letter; the lower bound keeps an empty line at 0 when
    // spacing is positive.
    return std::max(0.0f, width - layout.spacing);
}

void EndWithEllipsis(TextLayout& layout, const Font& font, float width) {
    const ShapedText ellipsis = Shape({Letter{.code = U'…'}}, font);
    Letters& line = layout.lines.back().letters;
    // The ellipsis inherits colour, style and level from the letter it follows, so it is reordered
    // along with it.
    Letter mark = line.empty() ? Letter{} : line.back();
    mark.code = U'…';
    mark.icon = 0;
    mark.advance = ellipsis.letters[0].advance;
    // The ellipsis was shaped on its own, so its glyph index is moved to where its glyphs are
    // about to be appended. This must be read before the insertion.
    mark.firstGlyph = static_cast<uint32_t>(layout.glyphs.size());
    mark.glyphCount = ellipsis.letters[0].glyphCount;
    layout.glyphs.insert(layout.glyphs.end(), ellipsis.glyphs.begin(), ellipsis.glyphs.end());
    // If even the ellipsis is too wide, the line is emptied and it stands alone. An unlimited
    // width removes nothing.
    while (!line.empty() && width > 0.0f && WidthOf(line, layout) + layout.AdvanceOf(mark) > width) {
        line.pop_back();
    }
    line.push_back(mark);
}

}  // namespace

TextLayout LayOut(const ShapedText& text, const Font& font, const TextBox& box) {
    int size = std::max(1, box.fontSize);
    // Skips sizes taller than the box without wrapping: from 40 with a minimum of 10 and a height
    // of 24, the first attempt is at 24.
    while (size > box.minFontSize && box.height > 0.0f && static_cast<float>(size) > box.height) {
        --size;
    }
    WrappedText wrapped = WrapAt(text, box, size);
    while (!(wrapped.fits && wrapped.complete) && size > std::max(1, box.minFontSize)) {
        wrapped = WrapAt(text, box, --size);
    }

    // Starts with one empty line, so `back()` is valid and an empty text still has the height of a
    // line.
    TextLayout layout{.lines = {{}}, .glyphs = text.glyphs, .fontSize = static_cast<float>(size)};
    layout.lineHeight = layout.fontSize * box.lineHeight;
    layout.spacing = layout.fontSize * box.spacing;
    layout.capHeight = layout.fontSize * font.faces.front().regular->CapHeight();
    layout.overflows = !(wrapped.fits && wrapped.complete);
    for (const Letter& letter : wrapped.letters) {
        if (letter.code == U'\n') {
            layout.lines.emplace_back();
        } else {
            layout.lines.back().letters.push_back(letter);
        }
    }
    if (!wrapped.complete) {
        EndWithEllipsis(layout, font, box.width);
    }
    for (TextLine& line : layout.lines) {
        // Trimmed before reordering, while the trailing spaces are still at the back. The last
        // line keeps its spaces.
        while (&line != &layout.lines.back() && !line.letters.empty() &&
               Characters::IsSpace(line.letters.back().code)) {
            line.letters.pop_back();
        }
        PutInVisualOrder(line.letters);
        line.width = WidthOf(line.letters, layout);
        layout.size.x = std::max(layout.size.x, line.width);
    }
    layout.size.y = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

}  // namespace widgets
