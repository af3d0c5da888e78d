/*
 * Moves an object beneath a window that stays put, by drag, momentum, wheel or spring. During a
 * drag the moves are summed, and `OnUpdate` smooths them into a velocity on which the view glides
 * after release. Past an end, `RestrictWithinBounds` drops that velocity and hands the object to a
 * `Spring`. Drag and glide share bounds measured when the drag starts, and most other paths
 * measure afresh.
 */
#include "widgets/controls/scroll_view.h"

#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "widgets/controls/spring.h"
#include "widgets/layout/container.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr float SpringStrength = 13.0f;
constexpr float WheelStep = 96.0f;       // units to a notch
constexpr float Friction = 4.0f;         // per second
constexpr float FlickSmoothing = 25.0f;  // per second
constexpr float RestingSpeed = 12.0f;    // units a second
constexpr float OverscrollGive = 0.5f;
constexpr float Slack = 0.5f;  // units
constexpr float BarFadeSeconds = 1.2f;
constexpr float ShortestBar = 0.08f;  // of the window

const engine::Registered<ScrollView> registered;

}  // namespace

void ScrollView::Describe(engine::Type<ScrollView>& type) {
    type.Field("movement", &ScrollView::_movement);
    type.Field("contentPivot", &ScrollView::_contentPivot);
    type.Field("dragWhenFits", &ScrollView::_dragWhenFits);
    type.Field("bar", &ScrollView::_bar);
    type.Field("onDragStart", &ScrollView::DragStarted);
    type.Field("onDragEnd", &ScrollView::DragFinished);
    type.Method("ResetPosition", &ScrollView::ResetPosition);
}

Panel& ScrollView::Panel() const {
    widgets::Panel& panel = *Get<widgets::Panel>();
    panel.PinView();
    return panel;
}

Rect ScrollView::ContentBounds() const {
    return BoundsOf(Owner(), &Owner());
}

Vector2 ScrollView::Overscroll() const {
    return OverscrollOf(ContentBounds());
}

Vector3 ScrollView::Restricted(const Vector3& position) const {
    // Tests the content as if it had already moved to `position`, then adds the correction. A
    // position 30 units past an end comes back by 30.
    return position + Vector3(OverscrollOf(ContentBounds(), position - Owner().LocalPosition()), 0.0f);
}

void ScrollView::ResetPosition() {
    const Vector2 pivot = FractionOf(_contentPivot);
    // The pivot's y counts up from the bottom and the scroll fraction's down from the top, so a
    // top pivot of 1 becomes 0.
    SetScrollFraction({pivot.x, 1.0f - pivot.y});
}

void ScrollView::SetScrollFraction(Vector2 fraction) {
    // A spring or glide still running would carry the view away from the place set here.
    Stop();
    Panel().UpdateAnchors();
    // Anchors and arrangers come first, because the bounds below have to be those of the finished
    // layout.
    for (const engine::Ref<Arranger>& arranger : Owner().GetAllInChildren<Arranger>()) {
        arranger->RepositionIfChanged();
    }
    const Rect content = ContentBounds();
    const Rect view = Panel().ViewRect();
    const Vector2 at(fraction.x, 1.0f - fraction.y);
    // At 0 the lower edges meet, at 1 the upper ones. With a window from 0 to 100 and content from
    // 0 to 400, 1 gives a move of -300, and the content then spans -300 to 100.
    const Vector2 move = view.Min() - content.Min() + (view.Size() - content.Size()) * at;
    // The correction matters for content smaller than the window, which goes to its pivot whatever
    // the fraction.
    MoveRelative(move + OverscrollOf(content, move));
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    const Vector2 overscroll = Overscroll();
    if (engine::Magnitude(overscroll) < Slack) {
        return false;
    }
    Stop();
    if (instant) {
        MoveRelative(overscroll);
    } else {
        Spring::Begin(Owner(), Owner().LocalPosition() + Vector3(overscroll, 0.0f), SpringStrength);
    }
    return true;
}

void ScrollView::MoveRelative(Vector2 offset) {
    Panel().PinView();
    Owner().SetLocalPosition(Owner().LocalPosition() + Vector3(offset * Axes(), 0.0f));
}

void ScrollView::Stop() {
    _velocity = Vector2(0.0f);
    // The spring's callback isn't run, since that happens on arrival alone.
    if (const engine::Ref<Spring> spring = Get<Spring>()) {
        spring->SetEnabled(false);
    }
}

void ScrollView::OnCreate() {
    Panel().SetClips(true);
}

void ScrollView::OnDisable() {
    // Without this, a view disabled in mid-drag would still count as dragged when it is enabled
    // again.
    _dragging = false;
    _velocity = Vector2(0.0f);
}

void ScrollView::OnUpdate() {
    const float seconds = engine::Time::RealDelta();
    if (_dragging && seconds > 0.0f) {
        // The exponent makes the smoothing independent of the frame rate; a frame of 0.02 seconds
        // moves the velocity about 39% of the way. Emptying the sum means that a finger at rest
        // feeds in zeros, so holding still before release leaves little or no glide.
        _velocity = engine::Lerp(_velocity, std::exchange(_draggedThisFrame, {}) / seconds,
                                 1.0f - std::exp(-FlickSmoothing * seconds));
    } else if (_velocity != Vector2(0.0f)) {
        Glide(seconds);
    }
    if (_bar) {
        ShowBar(seconds);
    }
}

void ScrollView::OnPress(bool pressed) {
    if (pressed && !_dragging) {
        // A touch stops a glide at once, but a spring runs on until a drag starts.
        _velocity = Vector2(0.0f);
    }
}

bool ScrollView::TakesDrags() const {
    const Vector2 travel = glm::abs(Pointer::Current().travel);
    // A vertical view takes a travel of (3, 10) and, inside another scroll view, declines (10, 3).
    // With no scroll view above it, the direction doesn't matter.
    const bool along = _movement == Movement::Unrestricted || (travel.x > travel.y) == CanMoveHorizontally();
    const bool nested = Owner().Parent() && Owner().Parent()->GetInParents<ScrollView>();
    return (along || !nested) && (_dragWhenFits || !Fits(ContentBounds()));
}

void ScrollView::OnDragStart() {
    Stop();
    _dragging = true;
    // The bounds are in the space of the object that moves, so the drag itself doesn't change them
    // and one measurement serves for all of it.
    _content = ContentBounds();
    DragStarted();
}

void ScrollView::OnDrag(Vector2 delta) {
    // Decided for each axis alone: a delta of 20 that would end past the top counts as 10, while
    // the other axis keeps its full move.
    const glm::bvec2 beyond = glm::notEqual(OverscrollOf(_content, delta), Vector2(0.0f));
    const Vector2 move = glm::mix(delta, delta * OverscrollGive, beyond) * Axes();
    MoveRelative(move);
    // Sums the damped move, so that the velocity is that of the view and not of the finger.
    _draggedThisFrame += move;
}

void ScrollView::OnDragEnd() {
    _dragging = false;
    _draggedThisFrame = Vector2(0.0f);
    // Comes before the callback, so that a spring begun by a listener has the last word. The
    // velocity survives if the view is within its ends, and `Glide` drops it if it finds a spring
    // running.
    RestrictWithinBounds(false);
    DragFinished();
}

bool ScrollView::OnWheel(float notches) {
    if (_dragging || Fits(ContentBounds())) {
        return false;
    }
    // Starting from the target lets quick notches add up: two in a row go 192 units, however far
    // the first spring has got.
    const Vector3 from = IsSpringing() ? Get<Spring>()->Target() : Owner().LocalPosition();
    const Vector3 step = CanMoveVertically() ? engine::Axis::Down : engine::Axis::Right;
    Spring::Begin(Owner(), Restricted(from + step * notches * WheelStep), SpringStrength, [this] { MomentumMoved(); });
    MomentumMoved();
    return true;
}

Vector2 ScrollView::Axes() const {
    return Vector2(CanMoveHorizontally(), CanMoveVertically());
}

bool ScrollView::Fits(const Rect& content) const {
    // An axis that can't move compares 0 with the slack, so content too wide for a vertical view
    // still fits.
    return glm::all(glm::lessThanEqual((content.Size() - Panel().ViewSize()) * Axes(), Vector2(Slack)));
}

Vector2 ScrollView::OverscrollOf(const Rect& content, Vector2 move) const {
    // Content that is too small counts as the window's size, with the rest of the room away from its pivot.
    const Vector2 spare = glm::max(Panel().ViewSize() - content.Size(), 0.0f);
    // With a window of 100, content of 40 and a top pivot, the spare 60 is added below. The padded
    // box of 100 has one resting place, with the content at the top.
    const Vector2 min = content.Min() + move - spare * FractionOf(_contentPivot);
    return Panel().ConstrainOffset(Rect::FromMinMax(min, min + content.Size() + spare)) * Axes();
}

bool ScrollView::IsSpringing() const {
    const engine::Ref<Spring> spring = Get<Spring>();
    return spring && spring->Enabled();
}

void ScrollView::Glide(float seconds) {
    if (IsSpringing() || engine::Magnitude(_velocity) < RestingSpeed) {
        _velocity = Vector2(0.0f);
        return;
    }
    MoveRelative(_velocity * seconds);
    // Decays alike at any frame rate. A flick of 1200 units a second covers roughly 300 before it
    // rests.
    _velocity *= std::exp(-Friction * seconds);
    // The stored bounds give a first answer, and `RestrictWithinBounds` measures again before it
    // acts. If it finds nothing to correct, for instance because the list has grown, the new
    // bounds are kept for the rest of the glide.
    if (OverscrollOf(_content) != Vector2(0.0f) && !RestrictWithinBounds(false)) {
        _content = ContentBounds();
    }
    MomentumMoved();
}

void ScrollView::ShowBar(float seconds) {
    const Vector2 offset = Panel().ScrollOffset();
    // Stores the new offset and compares the old one in one step. An unchanged offset fades the
    // bar, from full to nothing in 1.2 seconds.
    if (std::exchange(_shownOffset, offset) == offset) {
        _bar->SetAlpha(_bar->Alpha() - seconds / BarFadeSeconds);
        return;
    }
    // A spring, the wheel or game code can move the view without `OnDragStart`, so the stored
    // bounds may be out of date.
    if (!_dragging && _velocity == Vector2(0.0f)) {
        _content = ContentBounds();
    }
    const int axis = CanMoveVertically() ? 1 : 0;
    const Rect view = Panel().ViewRect();
    const float length = engine::Clamp(view.Size()[axis] / std::max(_content.Size()[axis], 1.0f), ShortestBar, 1.0f);
    // The bar travels over what its own length leaves. A window of 100 on content of 400 has
    // length 0.25; halfway along, the bar starts at 0.375 and ends at 0.625.
    const float start =
        (1.0f - length) *
        engine::InverseLerp(_content.Min()[axis], _content.Max()[axis] - view.Size()[axis], view.Min()[axis]);
    _bar->SetAnchor(axis == 0 ? Edge::Left : Edge::Bottom, Anchor{start});
    _bar->SetAnchor(axis == 0 ? Edge::Right : Edge::Top, Anchor{start + length});
    _bar->SetAlpha(Fits(_content) ? 0.0f : 1.0f);
}

}  // namespace widgets
