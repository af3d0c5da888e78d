#pragma once

#include "widgets/widget.h"

namespace widgets {

/// A group of widgets that may clip them. Its depth is absolute: all that it holds is drawn, and hit, above every panel
/// of a lower depth. One that was given no depth stays in its place within the panel above it, which is what a list
/// inside a window wants.
class Panel : public Widget {
public:
    static void Describe(engine::Type<Panel>& type);

    int Depth() const override;

    bool Clips() const { return _clips; }
    void SetClips(bool clips) { _clips = clips; }

    /// The window through which it is seen, in its own space. For a scrolled panel this is not `LocalRect`.
    engine::Rect ViewRect() const;
    engine::Vector2 ViewSize() const { return Size(); }
    /// The smallest move of the panel that makes `bounds`, in its own space, cover the window or lie within it.
    engine::Vector2 ConstrainOffset(const engine::Rect& bounds) const;

    /// A window that leaves, as a menu's window does while it fades out, with nothing on it to press keeps no finger
    /// from what it uncovers, at which the player who saw it go aims. One with a control blocks as it did, so that a
    /// second tap meant for it reaches nothing behind. It stops leaving when it closes.
    bool Leaving() const { return _leaving; }
    void SetLeaving(bool leaving) { _leaving = leaving; }

    /// From now on the window stays put when the object moves. A scroll view asks for this.
    void PinView();
    /// How far the object has moved since, in its parent's space.
    engine::Vector2 ScrollOffset() const;

protected:
    /// One that takes touches is a window: where its controls showed, see `InterfaceCamera::Vacated`.
    void OnDisable() override;
    engine::Vector2 Home() const override;
    void MoveHome(engine::Vector2 home) override;

private:
    /// Whether it showed with this panel: active on its own, as is all between them, and not faded out.
    bool ShowedWithThis(const Widget& widget) const;

    bool _clips = false;
    bool _leaving = false;
    std::optional<engine::Vector2> _pinnedAt;
};

}  // namespace widgets
