/*
 * Lays out and sizes widgets from the children or siblings of an object. UIDistribute turns its
 * children into anchored grid cells, at once or through a flag that its next update takes down;
 * UIList spaces children along one axis and then sizes a background from the same length.
 * AutoResize wraps its widget around another object's bounds, and ChangeAllAnchorsTo sets one
 * anchor mode on a whole subtree.
 */
#include "game/ui/widgets/containers.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type.h"
#include "widgets/widget.h"

namespace quorrel {

using engine::Ref;
using engine::Vector2;
using widgets::Widget;

const engine::Registered<UIDistribute, UIDistributeEven, UIList, AutoResize, ChangeAllAnchorsTo> registered;

void UIDistribute::Describe(engine::Type<UIDistribute>& type) {
    type.Field("maxColumns", &UIDistribute::_maxColumns);
    type.Field("hideInactive", &UIDistribute::_hideInactive);
    type.Field("padding", &UIDistribute::_padding);
    type.Field("minSize", &UIDistribute::_minSize);
    type.Field("maxSize", &UIDistribute::_maxSize);
    type.Field("ignoreChildren", &UIDistribute::_ignoreChildren);
    type.Method("Reposition", &UIDistribute::Reposition);
    type.Method("RepositionNow", &UIDistribute::RepositionNow);
}

void UIDistribute::OnUpdate() {
    // Several requests before an update end in a single layout.
    if (_reposition) {
        RepositionNow();
    }
}

std::vector<Ref<Widget>> UIDistribute::Children() const {
    std::vector<Ref<Widget>> children;
    for (const Ref<engine::SceneObject>& child : Owner().Children()) {
        const bool skipped = std::ranges::count(_ignoreChildren, child) > 0 || (_hideInactive && !child->ActiveSelf());
        // A child without a widget cannot be anchored and takes up no cell.
        if (!skipped && child->Get<Widget>()) {
            children.push_back(child->Get<Widget>());
        }
    }
    return children;
}

Vector2 UIDistribute::CellFraction(int columns, int rows) const {
    const Vector2 room = Get<Widget>()->Size();
    Vector2 cell = 1.0f / Vector2(columns, rows);
    for (const int axis : {0, 1}) {
        // The limits are lengths and the cells are fractions of the widget, so a widget with no
        // extent on an axis keeps the even share instead of dividing by zero.
        if (room[axis] > 0.0f) {
            // At a width of 400 with four columns, a minimum of 120 raises the share from 0.25 to
            // 0.3, and the row then runs past the right edge. The maximum is applied last and wins
            // over the minimum.
            cell[axis] = std::max(cell[axis], _minSize[axis] / room[axis]);
            cell[axis] = _maxSize[axis] > 0.0f ? std::min(cell[axis], _maxSize[axis] / room[axis]) : cell[axis];
        }
    }
    return cell;
}

void UIDistribute::RepositionNow() {
    using widgets::Anchor;
    using widgets::Edge;
    // A direct call also settles a pending request, even when there is nothing to lay out.
    _reposition = false;
    const std::vector<Ref<Widget>> children = Children();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const int columns = _maxColumns >= 1 ? std::min(_maxColumns, count) : count;
    // Rounds up, so that a last row that is not full still counts: 7 children in 3 columns make (7
    // + 2) / 3 = 3 rows. The count is above 0 here, and so columns is too.
    const int rows = (count + columns - 1) / columns;
    const Vector2 cell = CellFraction(columns, rows);
    // Each of two neighbours gives up half the padding, which makes a whole one between them: with
    // 10, one cell ends 5 early and the next begins 5 late. Offsets grow to the right and upwards,
    // hence the minus signs for the right and top edges below.
    const auto inset = [this](int axis, bool outer) { return outer && !PadsOuterEdges() ? 0.0f : _padding[axis] / 2; };
    for (int index = 0; index < count; ++index) {
        const int column = index % columns;
        const int row = index / columns;
        const float left = static_cast<float>(column) * cell.x;
        // Vertical fractions count from the bottom, while rows are filled from the top. With two
        // rows of 0.5, row 0 spans 1 to 0.5 and row 1 spans 0.5 to 0.
        const float top = 1.0f - static_cast<float>(row) * cell.y;
        widgets::Anchors anchors;
        anchors[Edge::Left] = Anchor{left, inset(0, column == 0), &Owner()};
        anchors[Edge::Right] = Anchor{left + cell.x, -inset(0, column == columns - 1), &Owner()};
        anchors[Edge::Top] = Anchor{top, -inset(1, row == 0), &Owner()};
        anchors[Edge::Bottom] = Anchor{top - cell.y, inset(1, row == rows - 1), &Owner()};
        children[index]->SetAnchors(anchors);
        children[index]->UpdateAnchors();
    }
}

void UIList::Describe(engine::Type<UIList>& type) {
    type.Field("minSize", &UIList::_minSize);
    type.Field("sizeScale", &UIList::_sizeScale);
    type.Field("sizePow", &UIList::_sizePow);
    type.Field("arrangement", &UIList::_arrangement);
    type.Field("alignment", &UIList::_alignment);
    type.Field("background", &UIList::_background);
    type.Field("backgroundBorder", &UIList::_backgroundBorder);
    type.Field("minBackGroundSize", &UIList::_minBackGroundSize);
    type.Field("baseOffset", &UIList::_baseOffset);
    type.Field("customOffset", &UIList::_customOffset);
    type.Method("Reposition", &UIList::Reposition);
}

float UIList::Size() const {
    // Grows with the gaps between children, not with the children: a minimum of 100, a scale of 50
    // and a power of 1 give 200 for three. A power below 1 makes each further child add less. The
    // clamp keeps an empty list from raising -1 to a power.
    return _minSize + _sizeScale * std::pow(static_cast<float>(std::max(Owner().ChildCount() - 1, 0)), _sizePow);
}

void UIList::Reposition() {
    const int count = Owner().ChildCount();
    if (count == 0) {
        return;
    }
    const float direction = _alignment == Alignment::End ? -1.0f : 1.0f;
    // The first and last child lie Size() apart, so three children over 200 stand 100 from each
    // other. A single child has no gap to divide by and stays at the start.
    const float step = count > 1 ? direction * Size() / static_cast<float>(count - 1) : 0.0f;
    // The entry at count - 1 is the one for that many children; a list with more children than
    // entries uses the base offset.
    const float start = count <= std::ssize(_customOffset) ? _customOffset[count - 1] : _baseOffset;
    for (int index = 0; index < count; ++index) {
        const Ref<engine::SceneObject> child = Owner().Child(index);
        engine::Vector3 position{0.0f};
        // The value of the arrangement serves as the axis index, 0 for x and 1 for y, so the
        // enumerators must keep their numbers. The other axes go back to 0.
        position[static_cast<int>(_arrangement)] = start + static_cast<float>(index) * step;
        child->SetLocalPosition(position);
        if (Widget* widget = child->Get<Widget>()) {
            // Depth follows the order of the children, so that overlapping ones stack predictably.
            widget->SetDepth(index);
        }
    }
    FitBackground();
}

void UIList::FitBackground() const {
    if (!_background) {
        return;
    }
    const float length = std::max(_minBackGroundSize, std::trunc(Size() + _backgroundBorder));
    // The background's own scale is divided out so that it appears at the wanted length: 210 at a
    // scale of 0.5 needs 420.
    const int pixels = engine::ToInt(length / _background->Owner().LocalScale().x);
    if (_arrangement == Arrangement::Vertical) {
        _background->SetHeight(pixels);
    } else {
        _background->SetWidth(pixels);
    }
}

void AutoResize::Describe(engine::Type<AutoResize>& type) {
    type.Field("targetRoot", &AutoResize::_targetRoot).Required();
    type.Field("padLeft", &AutoResize::_padLeft);
    type.Field("padRight", &AutoResize::_padRight);
    type.Field("padBottom", &AutoResize::_padBottom);
    type.Field("padTop", &AutoResize::_padTop);
    type.Method("Execute", &AutoResize::Execute);
}

void AutoResize::Execute() {
    // The widget must lie outside what it measures, or its own size would feed into the bounds. In
    // both refused cases the error is logged and the widget keeps its rectangle.
    if (_targetRoot == &Owner()) {
        engine::Log::Error(
            "Target Root object cannot be the same object that has Envelop Content. Make it a sibling instead.");
    } else if (Owner().IsChildOf(*_targetRoot)) {
        engine::Log::Error("Target Root object should not be a parent of Envelop Content. Make it a sibling instead.");
    } else {
        // Measured in the space of this object's parent. Bounds from 10 to 110 with a left pad of
        // -5 and a right pad of 5 give 5 to 115.
        const engine::Rect bounds = widgets::BoundsOf(*_targetRoot, Owner().Parent());
        Get<Widget>()->SetRect(engine::Rect::FromMinMax(bounds.Min() + Vector2(_padLeft, _padBottom),
                                                        bounds.Max() + Vector2(_padRight, _padTop)));
    }
}

void ChangeAllAnchorsTo::Describe(engine::Type<ChangeAllAnchorsTo>& type) {
    type.Field("changeTo", &ChangeAllAnchorsTo::_changeTo);
    type.Method("ChangeAllAnchors", &ChangeAllAnchorsTo::ChangeAllAnchors);
}

void ChangeAllAnchorsTo::ChangeAllAnchors() {
    // Inactive widgets are included, so that one shown later already has the new mode.
    for (Widget* widget : Owner().GetAllInChildren<Widget>(engine::Inactive::Include)) {
        widget->SetAnchorUpdateMode(_changeTo);
    }
}

}  // namespace quorrel
