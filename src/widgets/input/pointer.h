#pragma once

#include "engine/base/ref.h"
#include "engine/base/vector.h"

namespace engine {
class SceneObject;
}

namespace widgets {

/// A finger on the interface. Positions are screen pixels.
struct Pointer {
    /// The one that is being reported, or else the last that was.
    static const Pointer& Current();

    /// The id of its touch.
    int id = -1;
    engine::Vector2 position{0.0f};
    /// Its move in this frame, and since it came down.
    engine::Vector2 delta{0.0f};
    engine::Vector2 travel{0.0f};
    engine::Ref<engine::SceneObject> pressed;
};

/// For a component that hears fingers. While it is enabled, the widget on its object is a touch area.
class PointerListener {
public:
    virtual ~PointerListener() = default;

    /// The release comes to the object that was pressed, wherever the finger is by then.
    virtual void OnPress(bool /*pressed*/) {}
    /// After the release, if the finger is still on the object and nothing has taken it for a drag.
    virtual void OnClick() {}
    /// A drag goes to the pressed object if it takes drags, and else to the nearest above it that does.
    virtual bool TakesDrags() const { return false; }
    virtual void OnDragStart() {}
    /// In interface units.
    virtual void OnDrag(engine::Vector2 /*delta*/) {}
    virtual void OnDragEnd() {}
    /// An object above has taken the finger for a drag, so there will be no click.
    virtual void OnClickCancelled() {}
    virtual void OnHover(bool /*over*/) {}
    /// Passed upwards until one answers true.
    virtual bool OnWheel(float /*notches*/) { return false; }
};

}  // namespace widgets
