#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/system.h"
#include "widgets/input/pointer.h"

namespace engine {
struct Touch;
}

namespace widgets {

class Widget;

/// Whether a finger stops at this widget.
bool IsTouchArea(const Widget& widget);
/// Whether a press on this widget would do something: one of its object's pointer listeners is enabled. It is asked
/// of an inactive object too, as of what it would do once shown.
bool IsControl(const Widget& widget);

/// Turns each frame's touches, hover and wheel into calls on `PointerListener`s. An error in one is logged.
class PointerRouter final : public engine::System {
public:
    const Pointer& Current() const { return _current; }
    /// The frame in which the player last pressed or let go, a finger or a key.
    int64_t LastPressFrame() const { return _lastPressFrame; }

private:
    struct Finger {
        Pointer pointer;
        engine::Ref<engine::SceneObject> dragged;
        bool clicks = true;
    };

    void OnInput() override;
    void Press(const engine::Touch& touch);
    void Move(Finger& finger, engine::Vector2 position);
    void BeginDrag(Finger& finger);
    void Release(const Finger& finger, bool cancelled);
    void UpdateHover();

    std::vector<Finger> _fingers;
    Pointer _current;
    engine::Ref<engine::SceneObject> _hovered;
    engine::Vector2 _hoverPosition{0.0f};
    int _framesSinceHoverTest = 0;
    int64_t _lastPressFrame = -1'000'000;
};

}  // namespace widgets
