#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class ScrollView;
class Widget;
}  // namespace widgets

namespace quorrel {

/// After each drag, springs a scroll view so that its nearest item lines up with a mark. The items are the active
/// children of `snapItemsParent`, or of its own object, and each has a widget.
class SnapScrollView : public engine::Component {
public:
    /// The combined kind raises the events but does not move.
    enum class SnapType { SnapX = 2, SnapY = 4, SnapXSnapY = 6 };

    static void Describe(engine::Type<SnapScrollView>& type);

    engine::Event<engine::SceneObject&> SnapStarted;
    engine::Event<engine::SceneObject&> SnapFinished;

    /// Unless the snap is simple, the ends of the list keep to the two marks, so another item may be the one reported.
    void Snap(engine::SceneObject& item);

private:
    using Items = std::vector<engine::Ref<engine::SceneObject>>;

    void OnCreate() override;
    void OnDragFinished();
    engine::SceneObject& ItemsParent() const;
    Items ActiveItems() const;
    engine::SceneObject& SnapMark() const;
    float LengthOf(engine::Vector2 size) const;
    void AdvancedSnap(engine::SceneObject& item);
    void PerformSnap(engine::SceneObject& item, const engine::SceneObject& mark);

    engine::Ref<widgets::ScrollView> _scrollView;
    engine::Ref<engine::SceneObject> _snapTargetTop;
    engine::Ref<engine::SceneObject> _snapTargetBot;
    engine::Ref<engine::SceneObject> _snapItemsParent;
    bool _useSimpleSnap = false;
    float _snapStrength = 8.0f;
    SnapType _snapType = SnapType::SnapX;
};

namespace View {

/// Brings a widget of the scroll view on its object into the middle of the view at once, as far as the ends allow.
class SimpleScrollSnap : public engine::Component {
public:
    void To(const widgets::Widget& widget);
};

}  // namespace View

namespace Menu {

class Window;

/// Keeps a scroll view still until its window has come in.
class ScrollViewDelayer : public engine::Component {
public:
    static void Describe(engine::Type<ScrollViewDelayer>& type);

private:
    void OnCreate() override;
    engine::Routine EnableNextFrame();

    engine::Ref<widgets::ScrollView> _scroll;
    engine::Ref<Window> _window;
};

}  // namespace Menu
}  // namespace quorrel
