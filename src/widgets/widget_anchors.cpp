/*
 * Turns a widget's anchors into its size and home. `Follow` first brings the targets up to date
 * and then calls `ApplyAnchors`, which gets the wanted edge positions from `FindAnchorPoints`,
 * sizes the stretched axes and moves the widget. A pass number shared by one round of calls keeps
 * a widget from being handled twice in it. The six anchors lie as low, high and middle for x, then
 * the same for y.
 */
#include <cmath>

#include "widgets/layout/layout.h"
#include "widgets/widget.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

/// Where each axis's anchors lie among a widget's six.
constexpr size_t AnchorsPerAxis = 3;
constexpr size_t Low = 0;
constexpr size_t High = 1;
constexpr size_t Middle = 2;

Rect PointOf(const SceneObject& object, const SceneObject* space) {
    const Vector2 point = space != nullptr ? space->InverseTransformPoint(object.Position()) : object.Position();
    // An empty rectangle, so the relative part of an anchor to it adds nothing and only its pixels
    // count.
    return Rect::FromMinMax(point, point);
}

}  // namespace

void Widget::SetAnchor(Edge edge, std::optional<Anchor> anchor) {
    _anchors[edge] = std::move(anchor);
    // Makes the next `ApplyAnchors` run even if the new anchor gives the same numbers as the old
    // one.
    _appliedPoints.reset();
}

void Widget::SetAnchors(Anchors anchors) {
    _anchors = std::move(anchors);
    _appliedPoints.reset();
}

void Widget::UpdateAnchors() {
    const uint64_t pass = Layout::NewPass();
    Follow(pass, true);
    for (const engine::Ref<Widget>& widget : Owner().GetAllInChildren<Widget>()) {
        widget->Follow(pass, false);
    }
}

bool Widget::IsStretched(int axis) const {
    return _anchors.edges[axis * AnchorsPerAxis + Low] && _anchors.edges[axis * AnchorsPerAxis + High];
}

Widget::Target Widget::TargetOf(const Anchor& anchor) const {
    if (SceneObject* object = anchor.target ? anchor.target : _anchorTo) {
        return {object, object->Get<Widget>()};
    }
    Widget* parent = ParentWidget();
    return {parent != nullptr ? &parent->Owner() : nullptr, parent};
}

void Widget::Follow(uint64_t pass, bool always) {
    // The pass is marked before the targets are followed, so two widgets anchored to each other
    // end here instead of recursing for ever.
    if (std::exchange(_followedPass, pass) == pass) {
        return;
    }
    for (const std::optional<Anchor>& anchor : _anchors.edges) {
        Widget* target = anchor ? TargetOf(*anchor).widget : nullptr;
        // A target in another update mode is followed only until it has been placed once.
        if (target != nullptr && (target->_anchorUpdate == AnchorUpdate::OnUpdate || !target->_appliedPoints)) {
            target->Follow(pass, false);
        }
    }
    ApplyAnchors(always);
}

std::optional<Widget::AnchorPoints> Widget::FindAnchorPoints() const {
    const SceneObject* space = Owner().Parent();
    AnchorPoints points{};
    const SceneObject* measured = nullptr;
    Rect rect;
    for (size_t i = 0; i < points.size(); ++i) {
        const std::optional<Anchor>& anchor = _anchors.edges[i];
        if (!anchor) {
            continue;
        }
        const Target target = TargetOf(*anchor);
        if (target.object == nullptr) {
            return std::nullopt;
        }
        if (std::exchange(measured, target.object) != target.object) {
            rect = target.widget != nullptr ? target.widget->RectIn(space) : PointOf(*target.object, space);
        }
        const auto axis = static_cast<int>(i / AnchorsPerAxis);
        // With a target from 100 to 300, relative 1 and -10 pixels give 100 + 200 - 10 = 290.
        points[i] = rect.Min()[axis] + rect.Size()[axis] * anchor->relative + anchor->pixels;
        if (!std::isfinite(points[i])) {
            return std::nullopt;
        }
    }
    return points;
}

void Widget::ApplyAnchors(bool always) {
    const std::optional<AnchorPoints> points = FindAnchorPoints();
    // A missing target leaves the widget as it is. The position is not compared, so a widget moved
    // by hand stays there until its points or size change, or `always` is set.
    if (!points || (!always && points == _appliedPoints && Size() == _appliedSize)) {
        return;
    }
    _appliedPoints = points;
    for (int axis = 0; axis < 2; ++axis) {
        if (IsStretched(axis)) {
            const size_t first = axis * AnchorsPerAxis;
            // Edges at 10 and 110.6 give 101, and edges that have crossed give 0.
            _size[axis] = std::max(0.0f, std::round((*points)[first + High] - (*points)[first + Low]));
        }
    }
    _appliedSize = Size();

    Vector2 home = Home();
    for (int axis = 0; axis < 2; ++axis) {
        // The last one present wins, so low goes before high and high before middle, and on a
        // stretched axis the rounding shows at the high edge. A high anchor at 290 with width 80
        // and a centred pivot gives 290 + (0.5 - 1) * 80 = 250.
        for (const auto& [which, fraction] : {std::pair{Middle, 0.5f}, {High, 1.0f}, {Low, 0.0f}}) {
            if (const size_t i = axis * AnchorsPerAxis + which; _anchors.edges[i]) {
                home[axis] = (*points)[i] + (FractionOf(_pivot)[axis] - fraction) * _appliedSize[axis];
            }
        }
    }
    MoveHome(home);
}

}  // namespace widgets
