/*
 * Paints a laid-out text in up to three passes over the same letters, later ones on top: shadow,
 * outline, then the letters themselves. PaintText chooses the passes, PaintPass moves a pen along
 * each line, and PaintLetter adds one letter's glyphs and ruled lines at that pen. Layout lengths
 * are interface units and glyph offsets are ems; both become pixels here through the painter's
 * scale.
 */
#include "widgets/draw/text_painter.h"

#include <cmath>
#include <tuple>

#include "widgets/theme.h"

namespace widgets {
namespace {

using engine::Vector2;

// In ems.
constexpr float RuleThickness = 0.07f;
constexpr float UnderlineHeight = -0.15f;
constexpr float StrikeHeight = 0.3f;
/// A line through the middle of the figures would make a struck 8 and a struck 0 alike: the strokes show through it.
constexpr float StrikeAlpha = 0.55f;

/// One layer of a text.
struct Pass {
    engine::Color color;
    bool heedsMarkup = false;
    float spread = 0.0f;  // pixels
    float drop = 0.0f;    // pixels
};

void PaintLetter(Painter& painter, const TextLayout& layout, const Letter& letter, Vector2 pen, const Pass& pass) {
    const float em = layout.fontSize * painter.Scale();
    // A marked letter of alpha 0.5 in a text of alpha 0.5 comes out at 0.25. Shadow and outline
    // ignore markup and keep the effect colour.
    const Brush brush{pass.heedsMarkup && letter.color ? letter.color->WithAlpha(letter.color->a * pass.color.a)
                                                       : pass.color};
    for (const LetterGlyph& glyph : std::span(layout.glyphs).subspan(letter.firstGlyph, letter.glyphCount)) {
        painter.Glyph(*glyph.typeface, glyph.id,
                      {.size = em * glyph.scale, .spread = em * glyph.spread + pass.spread, .slanted = letter.italic},
                      pen + Vector2(glyph.x, glyph.y) * em, brush);
    }
    for (const auto& [ruled, height, alpha] :
         {std::tuple{letter.underlined, UnderlineHeight, 1.0f}, {letter.struck, StrikeHeight, StrikeAlpha}}) {
        if (ruled) {
            // ToPixels applies the scale itself, so it gets fontSize and not em. Rounding the
            // height keeps the line on the whole pixels where the pen stands.
            painter.Fill({pen.x, pen.y + std::round(height * em), layout.AdvanceOf(letter) * painter.Scale(),
                          painter.ToPixels(RuleThickness * layout.fontSize)},
                         brush.Times(engine::Colors::White.WithAlpha(alpha)));
        }
    }
}

void PaintPass(Painter& painter, const TextLayout& layout, Vector2 alignment, const Pass& pass) {
    const float scale = painter.Scale();
    for (size_t line = 0; line < layout.lines.size(); ++line) {
        // The start of the line is rounded but the advances are not, so rounding errors don't add
        // up along it.
        Vector2 pen = glm::round(LineStart(layout, line, painter.Area().Size() / scale, alignment) * scale);
        pen.y -= pass.drop;
        for (const Letter& letter : layout.lines[line].letters) {
            PaintLetter(painter, layout, letter, pen, pass);
            pen.x += layout.AdvanceOf(letter) * scale;
        }
    }
}

}  // namespace

// In a box 100 high, a layout 40 high with lines of 20 and capitals of 14, aligned to the top, has
// its first middle at 90 and its baseline at 83. A layout taller than the box sticks out evenly at
// 0.5.
Vector2 LineStart(const TextLayout& layout, size_t line, Vector2 box, Vector2 alignment) {
    const float top = layout.size.y + (box.y - layout.size.y) * alignment.y;
    const float middle = top - (static_cast<float>(line) + 0.5f) * layout.lineHeight;
    return {(box.x - layout.lines[line].width) * alignment.x, middle - layout.capHeight / 2.0f};
}

void PaintText(Painter& painter, const TextLayout& layout, const TextStyle& style, const engine::Color& color,
               Vector2 alignment) {
    const engine::Color effect = style.effectColor.WithAlpha(style.effectColor.a * color.a);
    if (style.shadow > 0.0f) {
        PaintPass(painter, layout, alignment, {.color = effect, .drop = painter.ToPixels(style.shadow)});
    }
    if (style.outline > 0.0f) {
        PaintPass(painter, layout, alignment, {.color = effect, .spread = style.outline * painter.Scale()});
    }
    PaintPass(painter, layout, alignment, {.color = color, .heedsMarkup = true});
}

}  // namespace widgets
