/*
 * Follows each finger from press to release and tells listeners what it does. OnInput drives
 * everything once for each call: a new touch goes to Press, a known one to Move and, at its end,
 * to Release, and hover comes last. The object found at the press is kept in the Finger and gets
 * the release, while a drag may go to one of its parents. `_current` is set before listeners hear
 * of a finger, so that they can ask Pointer::Current about it.
 */
#include "widgets/input/pointer_router.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "widgets/controls/text_input.h"
#include "widgets/interface_camera.h"
#include "widgets/root.h"

namespace widgets {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

/// How far a finger goes before it drags, in interface units.
constexpr float DragThreshold = 8.0f;
/// A resting mouse is tested this often, for what has moved beneath it.
constexpr int HoverTestFrames = 6;

std::vector<Ref<PointerListener>> ListenersOf(const SceneObject* object) {
    std::vector<Ref<PointerListener>> listeners;
    if (object != nullptr) {
        listeners = object->GetAll<PointerListener>();
        std::erase_if(listeners, [](const Ref<PointerListener>& listener) {
            return !listener.As<engine::Component>()->IsActiveAndEnabled();
        });
    }
    return listeners;
}

// The list is taken before the first call, so a listener enabled by one of these calls is not
// told. Each reference is tested just before its use, since an earlier call may have destroyed its
// listener.
template <class Method, class... Arguments>
void Tell(const SceneObject* object, Method method, Arguments... arguments) {
    for (const Ref<PointerListener>& listener : ListenersOf(object)) {
        if (listener) {
            engine::Log::Guard([&] { (listener.Pointer()->*method)(arguments...); });
        }
    }
}

/// The first object, from this one upwards, with a listener that accepts.
template <class Accepts>
SceneObject* FindUpwards(SceneObject* object, Accepts accepts) {
    // None_of stops at the first listener that accepts, so the others on that object are not
    // asked.
    while (object != nullptr && std::ranges::none_of(ListenersOf(object), accepts)) {
        object = object->Parent();
    }
    return object;
}

SceneObject* ObjectAt(Vector2 position) {
    const Ref<Widget> widget = InterfaceCamera::HitAny(position);
    return widget ? &widget->Owner() : nullptr;
}

}  // namespace

const Pointer& Pointer::Current() {
    return engine::System::Get<PointerRouter>().Current();
}

bool IsTouchArea(const Widget& widget) {
    return widget.BlocksTouches() || !ListenersOf(&widget.Owner()).empty();
}

bool IsControl(const Widget& widget) {
    return std::ranges::any_of(widget.Owner().GetAll<PointerListener>(), [](const Ref<PointerListener>& listener) {
        return listener.As<engine::Component>()->Enabled();
    });
}

void PointerRouter::OnInput() {
    const auto pressed = [](const engine::Touch& touch) {
        return touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Ended;
    };
    // Noted before any listener runs: a window closed by this very press must already find it in
    // LastPressFrame when InterfaceCamera::Vacated asks.
    if (engine::Input::AnyKeyChanged() || std::ranges::any_of(engine::Input::Touches(), pressed)) {
        _lastPressFrame = engine::Time::FrameCount();
    }
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            Press(touch);
            continue;
        }
        const auto finger = std::ranges::find(_fingers, touch.id, [](const Finger& f) { return f.pointer.id; });
        // A touch whose beginning was not seen here has no pressed object and is ignored.
        if (finger == _fingers.end()) {
            continue;
        }
        // Moving first gives Release the final position for its click test, and lets a drag
        // receive its last step.
        Move(*finger, touch.position);
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            Release(*finger, touch.phase == engine::TouchPhase::Canceled);
            _fingers.erase(finger);
        }
    }
    UpdateHover();
}

void PointerRouter::Press(const engine::Touch& touch) {
    _current = {.id = touch.id, .position = touch.position, .pressed = ObjectAt(touch.position)};
    _fingers.push_back({_current});
    // Pressing anything but the selected input, even empty space, deselects it before the new
    // object hears of the press.
    if (const Ref<TextInput> input = TextInput::Selected(); input && &input->Owner() != _current.pressed) {
        input->SetSelected(false);
    }
    Tell(_current.pressed, &PointerListener::OnPress, true);
}

void PointerRouter::Move(Finger& finger, Vector2 position) {
    Pointer& pointer = finger.pointer;
    // Exchange returns the old position while storing the new one: from (10, 10) to (13, 14) the
    // delta is (3, 4).
    pointer.delta = position - std::exchange(pointer.position, position);
    pointer.travel += pointer.delta;
    if (pointer.delta == Vector2(0.0f)) {
        return;
    }
    _current = pointer;
    const float scale = Root::PixelScale();
    if (finger.dragged) {
        Tell(finger.dragged, &PointerListener::OnDrag, pointer.delta / scale);
    } else if (engine::Magnitude(pointer.travel) > DragThreshold * scale) {
        // The first OnDrag carries the whole travel, so what is dragged catches up with the
        // finger: 18 pixels at a scale of 2 arrive as 9 units. If nobody takes the drag, the Tell
        // reaches no one and the next move tries again.
        BeginDrag(finger);
        Tell(finger.dragged, &PointerListener::OnDrag, pointer.travel / scale);
    }
}

void PointerRouter::BeginDrag(Finger& finger) {
    SceneObject* pressed = finger.pointer.pressed;
    finger.dragged = FindUpwards(pressed, [](PointerListener* listener) { return listener->TakesDrags(); });
    if (!finger.dragged) {
        return;
    }
    // Reached only when somebody takes the drag; otherwise a finger that wandered can still click.
    finger.clicks = false;
    if (finger.dragged != pressed) {
        Tell(pressed, &PointerListener::OnClickCancelled);
    }
    Tell(finger.dragged, &PointerListener::OnDragStart);
}

void PointerRouter::Release(const Finger& finger, bool cancelled) {
    _current = finger.pointer;
    const Ref<SceneObject>& pressed = finger.pointer.pressed;
    // Decided before the calls below, since a listener may move or hide the object and change what
    // the finger is on.
    const bool clicks = finger.clicks && !cancelled && pressed && ObjectAt(finger.pointer.position) == pressed;
    Tell(finger.dragged, &PointerListener::OnDragEnd);
    Tell(pressed, &PointerListener::OnPress, false);
    if (clicks) {
        Tell(pressed, &PointerListener::OnClick);
    }
}

void PointerRouter::UpdateHover() {
    const std::optional<Vector2> position = engine::Input::Hover();
    const float wheel = engine::Input::Wheel();
    // The counter advances only while the mouse rests: five frames are skipped and the sixth
    // tests. With no hover position the test always runs, so the last object is told that it was
    // left.
    if (position == _hoverPosition && wheel == 0.0f && ++_framesSinceHoverTest < HoverTestFrames) {
        return;
    }
    _framesSinceHoverTest = 0;
    _hoverPosition = position.value_or(_hoverPosition);
    const Ref<SceneObject> over = position ? ObjectAt(*position) : nullptr;
    if (over != _hovered) {
        // `_hovered` is already the new object when the old one hears that it was left.
        Tell(std::exchange(_hovered, over), &PointerListener::OnHover, false);
        Tell(over, &PointerListener::OnHover, true);
    }
    if (wheel != 0.0f) {
        // The search itself delivers the wheel, so its result is not needed.
        FindUpwards(over, [wheel](PointerListener* listener) { return listener->OnWheel(wheel); });
    }
}

}  // namespace widgets
