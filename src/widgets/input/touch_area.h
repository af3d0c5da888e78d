#pragma once

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/input/pointer.h"

namespace widgets {

/// Lets a file, or code, hear fingers on the widget of its object, with no look of its own. `Pointer::Current` says
/// which finger. It takes drags only if somebody listens to them.
class TouchArea : public engine::Component, public PointerListener {
public:
    static void Describe(engine::Type<TouchArea>& type);

    engine::Callbacks Pressed;
    engine::Callbacks Released;
    engine::Callbacks Clicked;
    engine::Callbacks DragStarted;
    engine::Callbacks Dragged;
    engine::Callbacks DragEnded;

private:
    void OnPress(bool pressed) override { (pressed ? Pressed : Released)(); }
    void OnClick() override { Clicked(); }
    bool TakesDrags() const override;
    void OnDragStart() override { DragStarted(); }
    void OnDrag(engine::Vector2) override { Dragged(); }
    void OnDragEnd() override { DragEnded(); }
};

}  // namespace widgets
