/*
 * Groups widgets under a depth, keeps a view window that can stay put while the panel scrolls, and
 * reports where controls stood when the panel closes. Once pinned, the distance from the pin is
 * the scroll offset, and the view, the home position and the constraint are all derived from it.
 */
#include "widgets/panel.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "widgets/input/pointer_router.h"
#include "widgets/interface_camera.h"
#include "widgets/root.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::Vector2;

const engine::Registered<Panel> registered;

}  // namespace

void Panel::Describe(engine::Type<Panel>& type) {
    type.Base<Widget>();
    type.Field("clips", &Panel::_clips);
}

int Panel::Depth() const {
    if (OwnDepth() || !Owner().Parent()) {
        return OwnDepth().value_or(0);
    }
    // The search starts at the parent, so that the panel does not find itself. In a panel of depth
    // 5, one without a depth answers 5, through any number of such panels between.
    const engine::Ref<Panel> above = Owner().Parent()->GetInParents<Panel>(engine::Inactive::Include);
    return above ? above->Depth() : 0;
}

void Panel::OnDisable() {
    Widget::OnDisable();
    _leaving = false;
    float alpha = 1.0f;
    for (const engine::SceneObject* object = &Owner(); object != nullptr; object = object->Parent()) {
        const engine::Ref<Widget> widget = object->Get<Widget>();
        // Alphas multiply up to the top object: 0.5 within 0.5 gives 0.25, and a single 0 hides
        // all below it.
        alpha *= widget ? widget->Alpha() : 1.0f;
    }
    const engine::Ref<Root> root = Owner().GetInParents<Root>(engine::Inactive::Include);
    const engine::Ref<InterfaceCamera> camera =
        root ? root->Owner().GetInChildren<InterfaceCamera>(engine::Inactive::Include) : nullptr;
    // A window faded out before it closed was seen to go, and one that goes with its scene gives way to another
    // screen, which the player awaits.
    const engine::Ref<engine::Scene> scene = Owner().GetScene();
    const std::vector<engine::Ref<engine::Scene>> loaded = engine::Scenes::All();
    const std::vector<engine::Ref<engine::SceneObject>> kept = engine::Scenes::KeptRoots();
    const bool unloading =
        std::ranges::find(loaded, scene) == loaded.end() && std::ranges::find(kept, Owner().Root()) == kept.end();
    if (!BlocksTouches() || alpha <= 0.0f || !camera || unloading) {
        return;
    }
    // Only a press aimed at one of its controls was meant for it: where it only kept fingers from what lay behind,
    // as a spinner over the whole screen does, the player reaches for what it uncovers.
    for (const engine::Ref<Widget>& widget : Owner().GetAllInChildren<Widget>(engine::Inactive::Include)) {
        if (!ShowedWithThis(*widget) || !IsControl(*widget)) {
            continue;
        }
        const Rect world = widget->RectIn(nullptr);
        // The corners are sorted again after the conversion, as an axis may run the other way on
        // the screen.
        const Vector2 low = camera->WorldToScreen({world.Min(), 0.0f});
        const Vector2 high = camera->WorldToScreen({world.Max(), 0.0f});
        InterfaceCamera::Vacated(Rect::FromMinMax(glm::min(low, high), glm::max(low, high)));
    }
}

bool Panel::ShowedWithThis(const Widget& widget) const {
    // The widget must lie on or below this panel, or the walk would run past the top object. The
    // panel's own alpha is left out, since `OnDisable` has already weighed it.
    for (const engine::SceneObject* object = &widget.Owner(); object != &Owner(); object = object->Parent()) {
        const engine::Ref<Widget> between = object->Get<Widget>();
        if (!object->ActiveSelf() || (between && between->Alpha() <= 0.0f)) {
            return false;
        }
    }
    return widget.Enabled();
}

Rect Panel::ViewRect() const {
    const Rect rect = LocalRect();
    // Moving the panel by 30 moves its window by -30 in its own space: a rect from 0 to 100 is
    // then seen from -30 to 70.
    return Rect::FromMinMax(rect.Min() - ScrollOffset(), rect.Max() - ScrollOffset());
}

Vector2 Panel::ConstrainOffset(const Rect& bounds) const {
    const Rect view = ViewRect();
    const Vector2 toLowEdge = view.Min() - bounds.Min();
    const Vector2 toHighEdge = view.Max() - bounds.Max();
    // Each axis is clamped alone. With a view of 0 to 100 and bounds of 20 to 220 the limits are
    // -120 and -20, so the move is -20. Bounds of 20 to 60 already lie within, and the limits -20
    // and 40 give 0.
    return glm::clamp(Vector2(0.0f), glm::min(toLowEdge, toHighEdge), glm::max(toLowEdge, toHighEdge));
}

void Panel::PinView() {
    // Only the first call sets the pin, so that asking again does not lose the scroll.
    if (!_pinnedAt) {
        _pinnedAt = Owner().LocalPosition();
    }
}

Vector2 Panel::ScrollOffset() const {
    return _pinnedAt ? Vector2(Owner().LocalPosition()) - *_pinnedAt : Vector2(0.0f);
}

Vector2 Panel::Home() const {
    return Widget::Home() - ScrollOffset();
}

void Panel::MoveHome(Vector2 home) {
    // The scroll is read while the old pin still holds, and the pin follows afterwards. The other
    // order would measure it from the wrong place.
    Widget::MoveHome(home + ScrollOffset());
    if (_pinnedAt) {
        _pinnedAt = home + Offset();
    }
}

}  // namespace widgets
