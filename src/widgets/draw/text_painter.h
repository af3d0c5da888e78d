#pragma once

#include "widgets/draw/painter.h"
#include "widgets/text/text_layout.h"

namespace widgets {

struct TextStyle;

/// Where a line starts on its baseline, in interface units from the bottom left of a box of that size. `alignment`
/// runs from (0, 0) for bottom left to (1, 1) for top right.
engine::Vector2 LineStart(const TextLayout& layout, size_t line, engine::Vector2 box, engine::Vector2 alignment);

/// Paints shadow, outline and letters. Markup replaces `color`, but keeps its opacity.
void PaintText(Painter& painter, const TextLayout& layout, const TextStyle& style, const engine::Color& color,
               engine::Vector2 alignment);

}  // namespace widgets
