/*
 * Holds what arrangers share: choosing and sorting children, noticing changes, and placing a block
 * and the children in it. `OnEnable` lists the arranger with `Layout`, which calls
 * `RepositionIfChanged` after late updates. A differing fingerprint leads to `Reposition`, which
 * hands the sorted children to the subclass's `Arrange`; that calls back into `PlaceBlock` and
 * `PlaceChild`.
 */
#include "widgets/layout/container.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "widgets/layout/layout.h"
#include "widgets/widget.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

const engine::Registered<Container, Arranger> registered;

bool ComesBefore(Arranger::Sorting sorting, const SceneObject& a, const SceneObject& b) {
    switch (sorting) {
        case Arranger::Sorting::Alphabetic:
            return a.Name() < b.Name();
        case Arranger::Sorting::Horizontal:
            return a.LocalPosition().x < b.LocalPosition().x;
        case Arranger::Sorting::Vertical:
            return a.LocalPosition().y > b.LocalPosition().y;
        case Arranger::Sorting::None:
            break;
    }
    // With no sorting all children count as equal, and the stable sort keeps them in the object's
    // order.
    return false;
}

}  // namespace

void Arranger::Describe(engine::Type<Arranger>& type) {
    type.Base<Container>();
    type.Field("sorting", &Arranger::_sorting);
    type.Field("pivot", &Arranger::_pivot);
    type.Field("gap", &Arranger::_gap);
    type.Field("fit", &Arranger::_fit);
    type.Field("onReposition", &Arranger::Repositioned);
    type.Method("Reposition", &Arranger::Reposition);
}

void Arranger::OnEnable() {
    Layout::Get<Layout>().Add(*this);
}

Arranger::Children Arranger::ChildList() const {
    Children children = Owner().Children();
    std::erase_if(children, [](const engine::Ref<SceneObject>& child) { return !child->ActiveSelf(); });
    std::stable_sort(children.begin(), children.end(), [this](const auto& a, const auto& b) {
        return _customSort ? _customSort(*a, *b) : ComesBefore(_sorting, *a, *b);
    });
    return children;
}

void Arranger::Reposition() {
    if (const engine::Ref<Widget> widget = Get<Widget>()) {
        widget->UpdateAnchors();
    }
    Arrange(ChildList());
    // Taken after `Arrange`, whose own resizing would otherwise look like a change next time, and
    // before the callbacks, so that what they change is still noticed.
    _laidOut = Fingerprint();
    Repositioned();
}

bool Arranger::RepositionIfChanged() {
    // An empty `_laidOut` equals no fingerprint, so the first check, or one after
    // `RepositionLater`, does lay out.
    const bool changed = _laidOut != Fingerprint();
    if (changed) {
        Reposition();
    }
    return changed;
}

// Covers the room and the active children in order, with their extents if measured. Names,
// positions, gap and pivot are not in it, so a change in those alone needs `RepositionLater`.
size_t Arranger::Fingerprint() const {
    size_t hash = 0;
    const auto mix = [&hash](int value) { hash = (hash ^ static_cast<size_t>(value)) * 0x100000001B3; };
    const auto mixRect = [&mix](const Rect& rect) {
        for (const float value : {rect.x, rect.y, rect.width, rect.height}) {
            mix(engine::ToInt(value));
        }
    };
    mixRect(Room());
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        if (const SceneObject& child = *Owner().Child(i); child.ActiveSelf()) {
            mix(child.InstanceId());
            if (MeasuresChildren()) {
                mixRect(ExtentOf(child));
            }
        }
    }
    return hash;
}

Rect Arranger::Room() const {
    const engine::Ref<Widget> widget = Get<Widget>();
    return widget ? widget->LocalRect() : Rect{};
}

Vector2 Arranger::PlaceBlock(Vector2 size) {
    if (const engine::Ref<Widget> widget = Get<Widget>(); widget && _fit) {
        widget->SetSize(size);
        widget->UpdateAnchors();
    }
    const Rect room = Room();
    // Y points up, so the block's height is added to get from its bottom to its top. A block of
    // 80x40 centred in a room of 200x100 at (0, 0) has its top left at (60, 70).
    return room.Min() + (room.Size() - size) * FractionOf(_pivot) + Vector2(0.0f, size.y);
}

Rect Arranger::ExtentOf(const SceneObject& child) {
    const engine::Ref<Widget> widget = child.Get<Widget>();
    return widget ? widget->LocalRect() : BoundsOf(child, &child);
}

void Arranger::PlaceChild(SceneObject& child, const Rect& cell, Vector2 alignment) {
    const engine::Ref<Widget> widget = child.Get<Widget>();
    const Rect extent = ExtentOf(child);
    const Vector2 corner = cell.Min() + (cell.Size() - extent.Size()) * alignment;
    if (widget) {
        // The origin need not be the child's corner. With an extent from (-20, -10) to (20, 10)
        // and its corner due at (110, 0), the child moves to (130, 10). Anchors are applied
        // afterwards, so they win on their axes.
        widget->MoveTo(corner - extent.Min());
        widget->UpdateAnchors();
    } else {
        child.SetLocalPosition({corner - extent.Min(), child.LocalPosition().z});
    }
}

}  // namespace widgets
