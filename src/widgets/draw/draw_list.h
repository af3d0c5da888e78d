#pragma once

#include <vector>

#include "widgets/draw/batch.h"

namespace engine {
class SceneObject;
}

namespace widgets {

class Widget;

/// A widget as it shows on the screen in this frame.
struct ShownWidget {
    Widget* widget = nullptr;
    /// From its own space to screen pixels.
    Affine toScreen;
    /// With the alphas and tints of all above it.
    Filter filter;
    /// In screen pixels: what its panels leave of the screen, and the upright rectangle around it.
    engine::Rect clip;
    engine::Rect bounds;
    int panelDepth = 0;
    int panelOrder = 0;
    int depth = 0;
    /// Filled in by whoever draws it, so that two lists are equal only if they look the same.
    uint64_t paintVersion = 0;
    engine::Texture* texture = nullptr;

    bool Contains(engine::Vector2 screenPoint) const;

    friend bool operator==(const ShownWidget&, const ShownWidget&) = default;
};

/// The widgets at and below `root` that show, back to front. `toScreen` takes world points to pixels.
void ListShownWidgets(const engine::SceneObject& root, const Affine& toScreen, std::vector<ShownWidget>& list);

engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b);

}  // namespace widgets
