#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/error.h"

namespace engine {
class Texture;
}

namespace widgets {
class Picture;
class Widget;
}  // namespace widgets

namespace quorrel {

// clang-format off
enum class LayoutDock {
    CENTER, FOURCORNERS, UP, BOTTOM, RIGHT, LEFT, UPRIGHT, UPLEFT, BOTTOMRIGHT, BOTTOMLEFT,
    HORIZONTALUP, HORIZONTALCENTER, HORIZONTALBOTTOM, VERTICALRIGHT, VERTICALCENTER, VERTICALLEFT,
};
// clang-format on

/// Placing a widget in the one above it, from code.
namespace LayoutRectExtensions {

/// The smallest value above 0. None such is an `Error`.
template <class Number>
Number MinNonZero(std::vector<Number> values) {
    std::erase_if(values, [](Number value) { return value <= 0; });
    if (values.empty()) {
        throw engine::Error("None of the values is positive");
    }
    return std::ranges::min(values);
}

/// Pins it to a corner, a side or the middle, or stretches it along one or both axes. Where it has no size yet, or is
/// larger than the screen, it takes the screen's.
void SetLayoutDock(widgets::Widget& widget, LayoutDock dock);

void SetSizeDeltaInPixels(widgets::Widget& widget, int width, int height);

/// Centres it at those shares of its parent's size.
void SetSizeDeltaInParentRate(widgets::Widget& widget, float width, float height);

}  // namespace LayoutRectExtensions

namespace VantorUtils {

/// Show the texture, and scale the picture's object on the other axis to the texture's proportions.
void MainTextureKeepWidth(widgets::Picture& picture, engine::Texture& texture);
void MainTextureKeekHeight(widgets::Picture& picture, engine::Texture& texture);

}  // namespace VantorUtils
}  // namespace quorrel
