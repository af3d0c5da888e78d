/*
 * Puts one child of an object in the middle of the scroll view above it. The end of a drag leads
 * to a search for the nearest child, while a click names its own; both then go through `CenterOn`.
 * That turns the child's offset into a target position for the view's object, starts the `Spring`
 * there, and records and announces the child. Arrival comes back later, through the spring's
 * callback.
 */
#include "widgets/controls/center_on_child.h"

#include "engine/scene/type.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/spring.h"

namespace widgets {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

const engine::Registered<CenterOnChild, CenterOnClick> registered;

/// The move of the view that puts the child in its middle.
Vector2 MoveToCenter(const ScrollView& view, const SceneObject& child) {
    const Ref<Widget> widget = child.Get<Widget>();
    // Both ways measure in the space of the view's object, the one `ViewRect` is in, so the two
    // centres can be subtracted.
    const engine::Rect rect = widget ? widget->RectIn(&view.Owner()) : BoundsOf(child, &view.Owner());
    // The flags become 1 or 0 and cancel the axis on which the view can't move. An offset of (30,
    // 200) in a vertical view gives (0, 200), so sideways distance doesn't count in `Recenter`
    // either.
    return (view.Panel().ViewRect().Center() - rect.Center()) *
           Vector2(view.CanMoveHorizontally(), view.CanMoveVertically());
}

}  // namespace

void CenterOnChild::Describe(engine::Type<CenterOnChild>& type) {
    type.Field("springStrength", &CenterOnChild::_springStrength);
    type.Field("snap", &CenterOnChild::_snap);
    type.Field("keepInBounds", &CenterOnChild::_keepInBounds);
    type.Field("onFinished", &CenterOnChild::Finished);
    type.Method("Recenter", &CenterOnChild::Recenter);
}

void CenterOnChild::OnCreate() {
    View().DragFinished.Add(this, [this] {
        // Tested when the drag ends, so both may change after creation. The view has begun its own
        // return spring by then, and the one from `CenterOn` replaces it.
        if (_snap && IsActiveAndEnabled()) {
            Recenter();
        }
    });
}

ScrollView& CenterOnChild::View() const {
    return *Owner().GetInParents<ScrollView>(engine::Inactive::Include);
}

void CenterOnChild::CenterOn(SceneObject& child) {
    ScrollView& view = View();
    const engine::Vector3 target = view.Owner().LocalPosition() + engine::Vector3(MoveToCenter(view, child), 0.0f);
    // The callback holds a `Ref` and tests it, as the component may be gone on arrival. Another
    // `Begin` on the view's object before then drops it, and `Finished` isn't raised for this
    // child.
    Spring::Begin(view.Owner(), _keepInBounds ? view.Restricted(target) : target, _springStrength,
                  [self = Ref<CenterOnChild>(this)] {
                      if (self) {
                          self->Finished();
                      }
                  });
    _centered = &child;
    Centered(child);
}

void CenterOnChild::Recenter() {
    Ref<SceneObject> nearest;
    float shortest = engine::Infinity;
    for (const Ref<SceneObject>& child : Owner().Children()) {
        // An inactive child gets the shortest distance so far, which the strict comparison below
        // turns down. The same comparison keeps the first of two equally near children.
        const float distance = child->ActiveSelf() ? engine::Magnitude(MoveToCenter(View(), *child)) : shortest;
        if (distance < shortest) {
            shortest = distance;
            nearest = child;
        }
    }
    if (nearest) {
        CenterOn(*nearest);
    }
}

void CenterOnClick::OnClick() {
    if (const Ref<CenterOnChild> centering = Owner().GetInParents<CenterOnChild>(engine::Inactive::Include)) {
        centering->CenterOn(Owner());
    }
}

}  // namespace widgets
