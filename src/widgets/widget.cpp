/*
 * Places, measures and paints interface rectangles. An object's local position is the widget's
 * home plus its offset: the setters work out a home, and `MoveHome` adds the offset back.
 * Measuring takes `LocalRect` through a matrix from `PoseIn` and keeps the upright rectangle
 * around the result. Painting is lazy: `Patches` rebuilds its list only when the scale, the size
 * or the atlas generation differs from the last painting, and `Invalidate` forces that by clearing
 * the painted scale.
 */
#include "widgets/widget.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "widgets/draw/painter.h"
#include "widgets/layout/layout.h"
#include "widgets/panel.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

const engine::Registered<Widget> registered;

Rect Transformed(const Rect& rect, const engine::Matrix4& matrix) {
    const Vector2 center = engine::MultiplyPoint(matrix, Vector3(rect.Center(), 0.0f));
    // Both axes add to each side: 100 by 20 turned by 90 degrees has the axes (0, 1) and (-1, 0),
    // which gives 20 by 100.
    const Vector2 size = glm::abs(Vector2(matrix[0])) * rect.width + glm::abs(Vector2(matrix[1])) * rect.height;
    return Rect::FromMinMax(center - size / 2.0f, center + size / 2.0f);
}

/// From an object's space to its parent's.
engine::Matrix4 LocalPose(const SceneObject& object) {
    engine::Matrix4 pose = glm::mat4_cast(object.LocalRotation());
    for (int axis = 0; axis < 3; ++axis) {
        pose[axis] *= object.LocalScale()[axis];
    }
    pose[3] = engine::Vector4(object.LocalPosition(), 1.0f);
    return pose;
}

/// Going up by local poses is exact, and works while an ancestor of both is scaled to nothing.
engine::Matrix4 PoseIn(const SceneObject& object, const SceneObject* space) {
    if (space != nullptr && !object.IsChildOf(*space)) {
        const SceneObject* parent = space->Parent();
        // Climbs from the space until the object lies below it, or to the world, undoing one local
        // pose for each level. A space scaled to zero has no inverse, so the result may not be
        // finite, which `FindAnchorPoints` checks for.
        return glm::inverse(LocalPose(*space)) * PoseIn(object, parent);
    }
    if (space == nullptr) {
        return object.LocalToWorld();
    }
    engine::Matrix4 pose(1.0f);
    for (const SceneObject* step = &object; step != space; step = step->Parent()) {
        pose = LocalPose(*step) * pose;
    }
    return pose;
}

void Encapsulate(const SceneObject& object, const engine::Matrix4& pose, bool isRoot, std::optional<Rect>& bounds) {
    const Widget* widget = object.Get<Widget>();
    const auto* panel = dynamic_cast<const Panel*>(widget);
    const bool clips = panel != nullptr && panel->Clips();
    // A panel at the root is left out itself, but its children are measured even if it clips.
    // Further down, a clipping panel counts by its view alone and its children are skipped.
    if (widget != nullptr && widget->Enabled() && !(isRoot && panel != nullptr)) {
        const Rect rect = Transformed(clips ? panel->ViewRect() : widget->LocalRect(), pose);
        bounds =
            !bounds ? rect : Rect::FromMinMax(glm::min(bounds->Min(), rect.Min()), glm::max(bounds->Max(), rect.Max()));
    }
    for (int i = 0; (isRoot || !clips) && i < object.ChildCount(); ++i) {
        if (const SceneObject& child = *object.Child(i); child.ActiveSelf()) {
            Encapsulate(child, pose * LocalPose(child), false, bounds);
        }
    }
}

}  // namespace

void Widget::Describe(engine::Type<Widget>& type) {
    type.Field("size", &Widget::_size);
    type.Field("pivot", &Widget::_pivot);
    type.Field("color", &Widget::_color);
    type.Field("alpha", &Widget::_alpha);
    type.Field("depth", &Widget::_depth);
    type.Field("greyed", &Widget::_greyed);
    type.Field("blocks", &Widget::_blocks);
    type.Field("anchor", &Widget::_anchors);
    type.Field("anchorTo", &Widget::_anchorTo);
    type.Field("anchorUpdate", &Widget::_anchorUpdate);
    type.Method("SetAlpha", &Widget::SetAlpha);
    type.Method("UpdateAnchors", &Widget::UpdateAnchors);
}

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::Validate() const {
    if (Owner().Get<Widget>() != this) {
        throw engine::Error("{} has more than one widget (Panel, Sprite, Label, Picture or Widget)", Owner().Path());
    }
}

void Widget::OnEnable() {
    Layout::Get<Layout>().Add(*this);
    Follow(Layout::NewPass(), false);
}

void Widget::OnStart() {
    Follow(Layout::NewPass(), false);
}

void Widget::OnHierarchyChanged() {
    _parentWidget = nullptr;
}

void Widget::SetSize(Vector2 size) {
    _size = glm::max(glm::round(size), 0.0f);
}

void Widget::SetPivot(widgets::Pivot pivot) {
    // In the parent's space, hence the scale: going from fraction 0.5 to 0 at width 100 and scale
    // 2 moves the home by -100.
    const Vector2 shift = (FractionOf(pivot) - FractionOf(_pivot)) * Size() * Vector2(Owner().LocalScale());
    _pivot = pivot;
    MoveHome(Home() + shift);
    Invalidate();
}

Rect Widget::LocalRect() const {
    const Vector2 size = Size();
    return Rect::FromMinMax(-FractionOf(_pivot) * size, (1.0f - FractionOf(_pivot)) * size);
}

Rect Widget::RectIn(const SceneObject* space) const {
    return space == &Owner() ? LocalRect() : Transformed(LocalRect(), PoseIn(Owner(), space));
}

void Widget::SetRect(const Rect& rect) {
    SetSize(rect.Size());
    // The size is read back because it was rounded: a minimum of 10 and a width of 20.4 with a
    // centred pivot give a home of 10 + 0.5 * 20 = 20.
    MoveHome(rect.Min() + FractionOf(_pivot) * Size());
}

void Widget::SetColor(const engine::Color& color) {
    if (_color != color) {
        _color = color;
        Invalidate();
    }
}

int Widget::Depth() const {
    const Widget* parent = ParentWidget();
    // A panel with a depth of its own starts a new order, so a widget right below it that has none
    // gets 0. Other parents pass theirs on: a sprite in a panel without a depth, under a widget of
    // depth 5, gets 5.
    const bool inherits = parent != nullptr && !(parent->_depth && dynamic_cast<const Panel*>(parent) != nullptr);
    if (_depth || !inherits) {
        return _depth.value_or(0);
    }
    // The qualified call keeps to this rule even where the parent's class overrides `Depth`.
    return parent->Widget::Depth();
}

bool Widget::IsVisible() const {
    const Rect rect = RectIn(nullptr);
    for (const Widget* widget = this; widget != nullptr; widget = widget->ParentWidget()) {
        if (widget->_alpha <= 0.0f) {
            return false;
        }
        const auto* panel = dynamic_cast<const Panel*>(widget);
        if (panel != nullptr && panel != this && panel->Clips() &&
            !rect.Overlaps(Transformed(panel->ViewRect(), panel->Owner().LocalToWorld()))) {
            return false;
        }
    }
    return IsActiveAndEnabled();
}

void Widget::SetOffset(Vector2 offset) {
    // Must be read before `_offset` changes. At position 130 with offset 30 the home is 100, and a
    // new offset of 50 moves the object to 150; read afterwards, the home would be 80 and the
    // object would stay at 130.
    const Vector2 home = Home();
    _offset = offset;
    MoveHome(home);
}

Vector2 Widget::Home() const {
    return Vector2(Owner().LocalPosition()) - _offset;
}

void Widget::MoveHome(Vector2 home) {
    const Vector3 position(home + _offset, Owner().LocalPosition().z);
    if (position != Owner().LocalPosition()) {
        Owner().SetLocalPosition(position);
    }
}

Widget* Widget::ParentWidget() const {
    // An empty result is not remembered, so a widget with none above it searches again at each
    // call.
    if (!_parentWidget && Owner().Parent()) {
        _parentWidget = Owner().Parent()->GetInParents<Widget>(engine::Inactive::Include);
    }
    return _parentWidget;
}

void Widget::RepaintAll() const {
    for (const Widget* widget : Owner().GetAllInChildren<Widget>(engine::Inactive::Include)) {
        widget->Invalidate();
    }
}

const std::vector<Patch>& Widget::Patches(float scale) {
    static uint64_t lastVersion = 0;
    const Vector2 size = Size();
    // Read before painting, so that if `Paint` itself changes the generation, the next call sees
    // the difference and paints again.
    const int generation = Atlas::Shared().Generation();
    if (scale != _paintedScale || size != _paintedSize || generation != _paintedGeneration) {
        _patches.clear();
        Painter painter(_patches, glm::round(size * scale), scale);
        if (size.x > 0.0f && size.y > 0.0f) {
            engine::Log::Guard([&] { Paint(painter); });
        }
        _paintedScale = scale;
        _paintedSize = size;
        _paintedGeneration = generation;
        // The counter is shared by all widgets, so no two paintings have the same version, and 0
        // means never painted. It moves on even when an empty size leaves no patches.
        _paintVersion = ++lastVersion;
    }
    return _patches;
}

engine::Ref<SceneObject> AddChild(SceneObject& parent, const SceneObject& original) {
    const engine::Ref<SceneObject> child = engine::Instantiate(original, {&parent});
    const engine::Ref<Widget> widget = child->Get<Widget>();
    child->SetLayerRecursively(parent.Layer());
    child->SetLocalPosition(Vector3(widget ? widget->Offset() : Vector2(0.0f), 0.0f));
    child->SetLocalRotation(engine::NoRotation);
    child->SetLocalScale(Vector3(1.0f));
    if (widget) {
        // Comes last, because the reset of the position above would undo the anchored place, and
        // later passes would find the anchor points unchanged and leave it so.
        widget->UpdateAnchors();
    }
    return child;
}

Rect BoundsOf(const SceneObject& root, const SceneObject* space) {
    // Only the root needs this search, as `Encapsulate` multiplies in one local pose for each step
    // down.
    const engine::Matrix4 pose = PoseIn(root, space);
    std::optional<Rect> bounds;
    Encapsulate(root, pose, true, bounds);
    return bounds.value_or(Transformed({}, pose));
}

}  // namespace widgets
