/*
 * Springs a scroll view to an item after a drag, centres a widget on request, and holds a scroll
 * view still while its window opens. A finished drag picks the active item nearest to the mark;
 * Snap passes it to PerformSnap directly or through AdvancedSnap, which may choose the first or
 * last item instead. PerformSnap turns the gap between item and mark into a target for a spring on
 * the panel, with SnapStarted raised before and SnapFinished after the movement.
 */
#include "game/ui/widgets/scrolling.h"

#include <limits>

#include "engine/scene/type.h"
#include "game/ui/windows/window.h"
#include "widgets/controls/scroll_view.h"
#include "widgets/controls/spring.h"
#include "widgets/panel.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

const engine::Registered<SnapScrollView, View::SimpleScrollSnap, Menu::ScrollViewDelayer> registered;

void SnapScrollView::Describe(engine::Type<SnapScrollView>& type) {
    type.Field("scrollView", &SnapScrollView::_scrollView).Required();
    type.Field("snapTargetTop", &SnapScrollView::_snapTargetTop);
    type.Field("snapTargetBot", &SnapScrollView::_snapTargetBot);
    type.Field("snapItemsParent", &SnapScrollView::_snapItemsParent);
    type.Field("useSimpleSnap", &SnapScrollView::_useSimpleSnap);
    type.Field("snapStrength", &SnapScrollView::_snapStrength);
    type.Field("snapType", &SnapScrollView::_snapType);
}

void SnapScrollView::OnCreate() {
    _scrollView->DragFinished.Add(this, &SnapScrollView::OnDragFinished);
}

SceneObject& SnapScrollView::ItemsParent() const {
    return _snapItemsParent ? *_snapItemsParent : Owner();
}

SnapScrollView::Items SnapScrollView::ActiveItems() const {
    Items items = ItemsParent().Children();
    std::erase_if(items, [](const SceneObject* item) { return !item->IsActive(); });
    return items;
}

// The top mark, else the bottom one, else the component's own object. AdvancedSnap does not use
// this fallback, so without the simple snap both marks must be set.
SceneObject& SnapScrollView::SnapMark() const {
    if (_snapTargetTop) {
        return *_snapTargetTop;
    }
    return _snapTargetBot ? *_snapTargetBot : Owner();
}

float SnapScrollView::LengthOf(Vector2 size) const {
    // For the size (3, -4) the result is 3 along x, 4 along y and 5 for the combined kind.
    if (_snapType == SnapType::SnapXSnapY) {
        return glm::length(size);
    }
    return std::abs(_snapType == SnapType::SnapY ? size.y : size.x);
}

void SnapScrollView::OnDragFinished() {
    const Items items = ActiveItems();
    const auto closest = std::ranges::min_element(items, {}, [this](const SceneObject* item) {
        return LengthOf(Vector2(item->Position() - SnapMark().Position()));
    });
    // Without active items there is no closest one, and the drag ends without a snap.
    if (closest != items.end()) {
        Snap(**closest);
    }
}

void SnapScrollView::Snap(SceneObject& item) {
    if (_useSimpleSnap) {
        PerformSnap(item, SnapMark());
    } else {
        AdvancedSnap(item);
    }
}

void SnapScrollView::AdvancedSnap(SceneObject& item) {
    const Items items = ActiveItems();
    // Snap is public and can be given an item that is inactive or not in the list. Past this test
    // the list has at least one item, which front() and back() rely on.
    if (std::ranges::count(items, &item, &Ref<SceneObject>::Pointer) == 0) {
        return;
    }
    SceneObject& last = *items.back();
    Vector2 content{0.0f};
    Vector2 toLast{0.0f};
    bool reached = false;
    for (const SceneObject* each : items) {
        const Vector2 size = each->Get<widgets::Widget>()->Size();
        reached = reached || each == &item;
        content += size;
        // Sums the sizes from the chosen item up to, but not including, the last one. With five
        // items of 100 and the third chosen, `content` is 500 and `toLast` is 200. Gaps between
        // items are not counted.
        toLast += reached && each != &last ? size : Vector2(0.0f);
    }
    const float view = LengthOf(_scrollView->Panel().ViewSize());
    // If everything fits into the view, or the first item is chosen, the start of the list goes to
    // the top mark.
    if (LengthOf(content) <= view || &item == items.front()) {
        PerformSnap(*items.front(), *_snapTargetTop);
    } else if (last.Get<widgets::Widget>()->IsVisible() || LengthOf(toLast) < view) {
        // The last item is in view, or would begin within it if the chosen one went to the top, so
        // the end of the list goes to the bottom mark and no empty space opens behind it. In the
        // example above a view of 250 leads here, as 200 is less.
        PerformSnap(last, *_snapTargetBot);
    } else {
        PerformSnap(item, *_snapTargetTop);
    }
}

void SnapScrollView::PerformSnap(SceneObject& item, const SceneObject& mark) {
    // Only direct children of the items' parent are snapped; for others neither event is raised.
    if (item.Parent() != &ItemsParent()) {
        return;
    }
    SceneObject& panel = _scrollView->Owner();
    // Both points are taken into the panel's space, so their difference is a distance there. An
    // item at x 120 and a mark at 20 are 100 apart, and the panel moves by -100.
    const Vector3 apart = panel.InverseTransformPoint(item.Position()) - panel.InverseTransformPoint(mark.Position());
    const Vector3 offset{_snapType == SnapType::SnapX && _scrollView->CanMoveHorizontally() ? apart.x : 0.0f,
                         _snapType == SnapType::SnapY && _scrollView->CanMoveVertically() ? apart.y : 0.0f, 0.0f};
    SnapStarted(item);
    // The spring ends later, when this component or the item may be gone. The callback therefore
    // holds references and checks both before it raises the event.
    widgets::Spring::Begin(panel, panel.LocalPosition() - offset, _snapStrength,
                           [self = Ref(this), snapped = Ref(&item)] {
                               if (self && snapped) {
                                   self->SnapFinished(*snapped);
                               }
                           });
}

void View::SimpleScrollSnap::To(const widgets::Widget& widget) {
    const Ref<widgets::ScrollView> scroll = Get<widgets::ScrollView>();
    // Ends movement still under way, which would otherwise carry the view on from its new place.
    scroll->Stop();
    scroll->MoveRelative(scroll->Panel().ViewRect().Center() - widget.RectIn(&Owner()).Center());
    scroll->RestrictWithinBounds(true);
}

namespace Menu {

void ScrollViewDelayer::Describe(engine::Type<ScrollViewDelayer>& type) {
    type.Field("scroll", &ScrollViewDelayer::_scroll).Required();
    type.Field("window", &ScrollViewDelayer::_window).Required();
}

void ScrollViewDelayer::OnCreate() {
    _window->WillShow.Add(this, [this](Window&) { _scroll->SetEnabled(false); });
    // The routine is started on the window, not on this component.
    _window->Shown.Add(this, [this](Window& window) { window.Start(EnableNextFrame()); });
    // Also covers the time before the window first announces that it will show.
    _scroll->SetEnabled(false);
}

engine::Routine ScrollViewDelayer::EnableNextFrame() {
    // Copied before the wait, so that afterwards the routine uses only this local and no longer
    // needs the component to exist.
    const Ref<widgets::ScrollView> scroll = _scroll;
    co_await engine::NextFrame();
    scroll->SetEnabled(true);
}

}  // namespace Menu
}  // namespace quorrel
