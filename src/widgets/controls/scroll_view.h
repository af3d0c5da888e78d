#pragma once

#include "engine/scene/callbacks.h"
#include "widgets/input/pointer.h"
#include "widgets/panel.h"

namespace widgets {

/// Scrolls the `Panel` on its object by moving the object, while the panel's window stays put; game code may move it
/// too. Drags on anything inside reach it, and so does the wheel. Past an end it gives way by half and springs back.
class ScrollView : public engine::Component, public PointerListener {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    static void Describe(engine::Type<ScrollView>& type);

    engine::Callbacks DragStarted;
    /// A spring that a listener begins replaces the view's own momentum and spring.
    engine::Callbacks DragFinished;
    /// Raised in each frame in which it glides on after a drag, and when the wheel turns it.
    engine::Callbacks MomentumMoved;

    widgets::Panel& Panel() const;
    Movement GetMovement() const { return _movement; }
    void SetMovement(Movement movement) { _movement = movement; }
    bool CanMoveHorizontally() const { return _movement != Movement::Vertical; }
    bool CanMoveVertically() const { return _movement != Movement::Horizontal; }
    /// Where content that is smaller than the window lies, and where `ResetPosition` goes.
    void SetContentPivot(Pivot pivot) { _contentPivot = pivot; }
    bool IsDragging() const { return _dragging; }

    /// Around the widgets that are active now, in the panel's space.
    engine::Rect ContentBounds() const;
    /// The move that would bring it back within its ends: not zero while it is pulled past one.
    engine::Vector2 Overscroll() const;
    /// The nearest local position to this one that is within its ends.
    engine::Vector3 Restricted(const engine::Vector3& position) const;

    /// Lays out what it holds, and goes to the start at once.
    void ResetPosition();
    /// Goes at once to a fraction of its range, from (0, 0) at the top left to (1, 1).
    void SetScrollFraction(engine::Vector2 fraction);
    /// Comes back within its ends, at once or by a spring. False if it was within them.
    bool RestrictWithinBounds(bool instant);
    /// Only along the axes on which it moves.
    void MoveRelative(engine::Vector2 offset);
    /// Ends its momentum and its spring.
    void Stop();

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPress(bool pressed) override;
    bool TakesDrags() const override;
    void OnDragStart() override;
    void OnDrag(engine::Vector2 delta) override;
    void OnDragEnd() override;
    bool OnWheel(float notches) override;

    engine::Vector2 Axes() const;
    engine::Vector2 OverscrollOf(const engine::Rect& content, engine::Vector2 move = {}) const;
    bool Fits(const engine::Rect& content) const;
    bool IsSpringing() const;
    void Glide(float seconds);
    void ShowBar(float seconds);

    Movement _movement = Movement::Vertical;
    Pivot _contentPivot = Pivot::TopLeft;
    bool _dragWhenFits = false;
    /// Shows the position while it moves. It lies outside the panel.
    engine::Ref<Widget> _bar;

    bool _dragging = false;
    /// As of the start of the present movement.
    engine::Rect _content;
    engine::Vector2 _velocity{0.0f};  // units a second
    engine::Vector2 _draggedThisFrame{0.0f};
    engine::Vector2 _shownOffset{0.0f};
};

}  // namespace widgets
