/*
 * Passes each pointer event it overrides on to a callback list, and names those lists for use from
 * a file.
 */
#include "widgets/input/touch_area.h"

#include "engine/scene/type.h"

namespace widgets {
namespace {

const engine::Registered<TouchArea> registered;

}  // namespace

void TouchArea::Describe(engine::Type<TouchArea>& type) {
    type.Field("onPress", &TouchArea::Pressed);
    type.Field("onRelease", &TouchArea::Released);
    type.Field("onClick", &TouchArea::Clicked);
    type.Field("onDragStart", &TouchArea::DragStarted);
    type.Field("onDrag", &TouchArea::Dragged);
    type.Field("onDragEnd", &TouchArea::DragEnded);
}

// With no drag callbacks, PointerRouter looks for a taker further up, and a press here can still
// click if it finds none.
bool TouchArea::TakesDrags() const {
    return DragStarted.HasListeners() || Dragged.HasListeners() || DragEnded.HasListeners();
}

}  // namespace widgets
