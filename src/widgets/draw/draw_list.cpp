/*
 * Walks a tree of objects and lists the widgets that can be seen, each with its place, colours,
 * clip and order. The state is handed down by value, so what a widget changes reaches its
 * descendants but not its siblings. The tree order is then sorted by panel and depth into drawing
 * order. ShownWidget answers hit tests from the same data.
 */
#include "widgets/draw/draw_list.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "widgets/panel.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

/// How far shadows and outlines may reach beyond a widget, in interface units.
constexpr float Overhang = 48.0f;

class Lister {
public:
    Lister(const Affine& toScreen, std::vector<ShownWidget>& list) : _toScreen(toScreen), _list(list) {}

    /// `state` is what the object inherits.
    void Visit(const SceneObject& object, ShownWidget state) {
        if (Widget* widget = object.Get<Widget>()) {
            state.filter.tint = state.filter.tint * widget->Tint();
            state.filter.tint.a *= widget->Alpha();
            state.filter.greyed = state.filter.greyed || widget->IsGreyed();
            // Alphas are multiplied on the way down, so nothing below could show either.
            if (state.filter.tint.a <= 0.0f) {
                return;
            }
            Enter(*widget, state);
        }
        for (int i = 0; i < object.ChildCount(); ++i) {
            const SceneObject& child = *object.Child(i);
            if (child.ActiveSelf()) {
                Visit(child, state);
            }
        }
    }

private:
    // Updates the state even for a widget that is not listed, because its children inherit from
    // it.
    void Enter(Widget& widget, ShownWidget& state) {
        const engine::Matrix4& pose = widget.Owner().LocalToWorld();
        const auto* panel = dynamic_cast<const Panel*>(&widget);
        state.widget = &widget;
        // Uses just the scales of the screen transform, which must not turn and should scale both
        // axes alike if widgets are rotated.
        state.toScreen = {Vector2(pose[0]) * _toScreen.xAxis.x, Vector2(pose[1]) * _toScreen.yAxis.y,
                          _toScreen(Vector2(pose[3]))};
        state.bounds = state.toScreen(panel != nullptr ? panel->ViewRect() : widget.LocalRect());
        if (panel == nullptr) {
            state.depth = widget.OwnDepth().value_or(state.depth);
        } else if (panel->OwnDepth()) {
            // A panel with its own depth starts a new layer, in which depths count from 0 again.
            // The order number keeps two panels of equal depth from mixing their widgets.
            state.panelDepth = *panel->OwnDepth();
            state.panelOrder = ++_panels;
            state.depth = 0;
        }
        if (panel != nullptr && panel->Clips()) {
            // Nested panels can only narrow the clip. Its edges are rounded to whole pixels, so
            // cut patches end between pixels.
            state.clip = Intersection(state.clip,
                                      Rect::FromMinMax(glm::round(state.bounds.Min()), glm::round(state.bounds.Max())));
        }
        // A widget just off the clip is still listed, as its shadow may reach in. At a scale of 2
        // the margin is 96 pixels.
        const Vector2 overhang(Overhang * _toScreen.xAxis.x);
        if (widget.Enabled() &&
            state.clip.Overlaps(Rect::FromMinMax(state.bounds.Min() - overhang, state.bounds.Max() + overhang))) {
            _list.push_back(state);
        }
    }

    const Affine& _toScreen;
    std::vector<ShownWidget>& _list;
    int _panels = 0;
};

}  // namespace

bool ShownWidget::Contains(Vector2 screenPoint) const {
    if (!clip.Contains(screenPoint) || !bounds.Contains(screenPoint)) {
        return false;
    }
    // Without rotation the bounds are the widget itself. A rotated one leaves empty corners in
    // them, so the point is taken back into the widget's own space.
    const bool upright = toScreen.xAxis.y == 0.0f && toScreen.yAxis.x == 0.0f;
    return upright || widget->LocalRect().Contains(glm::inverse(glm::mat2(toScreen.xAxis, toScreen.yAxis)) *
                                                   (screenPoint - toScreen.origin));
}

void ListShownWidgets(const SceneObject& root, const Affine& toScreen, std::vector<ShownWidget>& list) {
    list.clear();
    Lister(toScreen, list).Visit(root, {.clip = Rect::FromMinMax({}, engine::Screen::Size())});
    // The sort must be stable: on equal keys the tree order remains, which puts children over
    // their parents and later siblings over earlier ones.
    std::stable_sort(list.begin(), list.end(), [](const ShownWidget& a, const ShownWidget& b) {
        return std::tie(a.panelDepth, a.panelOrder, a.depth) < std::tie(b.panelDepth, b.panelOrder, b.depth);
    });
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 min = glm::max(a.Min(), b.Min());
    // Rectangles that do not meet give size 0, never a negative one: 0 to 10 and 20 to 30 give 20
    // to 20.
    return Rect::FromMinMax(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

}  // namespace widgets
