/*
 * Carries SDL's events into the engine's input queue and the runtime's pause and quit state. Pump
 * first brings SDL's text input and mouse grab in line with what the engine wants, then drains the
 * event queue through Handle, which passes each kind to its own method. A left-button drag is kept
 * in _drag between events and reported as a finger, while real touches go in under other numbers.
 * While the runtime is paused the frame loop runs no frames, so the wait in Pump is what keeps
 * that loop from spinning.
 */
#include "desktop/event_pump.h"

#include <map>
#include <memory>

#include <SDL.h>

#include "desktop/phone/notifications.h"
#include "engine/input/input.h"
#include "engine/input/pointer_lock.h"
#include "engine/platform/window.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/scene/runtime.h"

namespace desktop {
namespace {

using engine::Key;
using engine::Vector2;

// Real touches are numbered from 1 in HandleFinger, so the mouse never shares a number with one.
constexpr int MouseFinger = 0;
// The longest wait in the background, and so about how late a due notification may be noticed:
// with no events, it is looked for some five times a second.
constexpr int BackgroundSleepMilliseconds = 200;

engine::InputQueue& Queue() {
    return engine::System::Get<engine::InputQueue>();
}

std::optional<Key> KeyOf(const SDL_Keysym& symbol) {
    static const std::map<SDL_Keycode, Key> named = {
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_TAB, Key::Tab},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
        {SDLK_PAGEUP, Key::PageUp},
        {SDLK_PAGEDOWN, Key::PageDown},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_LSHIFT, Key::Shift},
        {SDLK_RSHIFT, Key::Shift},
        {SDLK_LCTRL, Key::Control},
        {SDLK_RCTRL, Key::Control},
        {SDLK_LALT, Key::Alt},
        {SDLK_RALT, Key::Alt},
        {SDLK_PLUS, Key::Plus},
        {SDLK_EQUALS, Key::Plus},
        {SDLK_KP_PLUS, Key::Plus},
        {SDLK_MINUS, Key::Minus},
        {SDLK_KP_MINUS, Key::Minus},
    };
    const auto inRun = [&](SDL_Keycode first, SDL_Keycode last, Key firstKey) -> std::optional<Key> {
        if (symbol.sym < first || symbol.sym > last) {
            return std::nullopt;
        }
        // Relies on Key listing letters, digits and function keys without gaps and in SDL's order:
        // for SDLK_c, 99 - 97 = 2, which gives the key two after Key::A.
        return static_cast<Key>(static_cast<int>(firstKey) + symbol.sym - first);
    };
    for (const auto key :
         {inRun(SDLK_a, SDLK_z, Key::A), inRun(SDLK_0, SDLK_9, Key::Digit0), inRun(SDLK_F1, SDLK_F12, Key::F1)}) {
        if (key) {
            return key;
        }
    }
    const auto found = named.find(symbol.sym);
    return found == named.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

EventPump::EventPump(engine::Window& window) : _window(window) {
    engine::Input::SetClipboardHost(
        [] {
            // SDL hands over a buffer that the caller must free with SDL_free; the string is
            // copied out before that happens.
            std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
            return std::string(text ? text.get() : "");
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

void EventPump::Pump() {
    // With the input method on, it would swallow the keys that play the game.
    if (engine::Input::IsEditingText() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        engine::Input::IsEditingText() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    // _pointerLocked remembers what SDL was last told, so the grab is only set when the engine's
    // wish changes.
    if (engine::Input::IsPointerLocked() != _pointerLocked) {
        _pointerLocked = !_pointerLocked;
        SDL_SetWindowMouseGrab(_window.Handle(), _pointerLocked ? SDL_TRUE : SDL_FALSE);
    }
    if (engine::Runtime::Current().IsPaused()) {
        // With a null event SDL waits but leaves what arrived in the queue, for the loop below to
        // handle.
        SDL_WaitEventTimeout(nullptr, BackgroundSleepMilliseconds);
        ShowDueNotifications();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) {
        Handle(event);
    }
    _window.UpdateScreen();
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // SDL also reports SIGINT and SIGTERM as this event.
            engine::Runtime::Current().RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Keys that KeyOf does not know are dropped here. A held key repeats as further
            // SDL_KEYDOWN events, and these are passed on as well.
            if (const std::optional<Key> key = KeyOf(event.key.keysym)) {
                event.type == SDL_KEYDOWN ? Queue().KeyDown(*key) : Queue().KeyUp(*key);
            }
            break;
        case SDL_TEXTINPUT:
            Queue().Type(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            HandleMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            // The precise value keeps the fractions of a step that touchpads and fine wheels
            // report.
            Queue().TurnWheel(event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
    }
}

void EventPump::HandleWindow(const SDL_WindowEvent& event) {
    engine::Runtime& runtime = engine::Runtime::Current();
    switch (event.event) {
        // On a desktop another window may have the keys while this one still shows and plays, as a second copy of
        // the game beside it does: only a window that cannot be seen is in the background.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            EndDrag();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            EndDrag();
            runtime.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            runtime.SetPaused(false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            Queue().MoveMouse(std::nullopt);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // No frames run in the background, but the window must still show something.
            if (runtime.IsPaused()) {
                _window.UpdateScreen();
                engine::Rendering::Get().OnDraw();
                _window.Present();
            }
            break;
    }
}

void EventPump::HandleButton(const SDL_MouseButtonEvent& event) {
    // A real touch also arrives dressed as a mouse.
    if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        _drag = Vector2(event.x, event.y);
        Queue().FingerDown(MouseFinger, _window.ToScreen(*_drag));
    } else if (_drag) {
        // The finger lifts where _drag has got to, not at the event's own position: in relative
        // mode the drag may have gone on past the window's edge, where the pointer cannot follow.
        Queue().FingerUp(MouseFinger, _window.ToScreen(*_drag));
        EndDrag();
    }
}

void EventPump::HandleMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    if (!_drag) {
        Queue().MoveMouse(_window.ToScreen(Vector2(event.x, event.y)));
        return;
    }
    // In relative mode only the movement counts, so it is added to the last place. In a window
    // 1280 wide, a drag that reached x = 1279 and then moves by 10 is at 1289, outside the window.
    _drag = SDL_GetRelativeMouseMode() ? *_drag + Vector2(event.xrel, event.yrel) : Vector2(event.x, event.y);
    Queue().FingerMove(MouseFinger, _window.ToScreen(*_drag));

    // From the window's edge on, follow the mouse's movement and not the pointer, which the screen's edge would stop.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.Handle(), &width, &height);
    // Checked after the move is reported, so the event that touches the edge still counts by its
    // position and the next ones by their movement. The last column is width - 1. The mode then
    // stays on until EndDrag, even if the drag comes back inside.
    if (event.x <= 0 || event.y <= 0 || event.x >= width - 1 || event.y >= height - 1) {
        SDL_SetRelativeMouseMode(SDL_TRUE);
    }
}

void EventPump::HandleFinger(const SDL_TouchFingerEvent& event) {
    // SDL's finger ids have 64 bits. The low 24 are kept so that the number fits an int, and the
    // result lies between 1 and 16777216.
    const int finger = MouseFinger + 1 + static_cast<int>(event.fingerId & 0xFFFFFF);
    // SDL gives touches as fractions of the window, with y counted from the top, while the engine
    // counts y from the bottom: on a screen 720 high, y = 0.25 becomes 0.75 * 720 = 540.
    const Vector2 position = Vector2(event.x, 1 - event.y) * engine::Screen::Size();
    if (event.type == SDL_FINGERDOWN) {
        Queue().FingerDown(finger, position, event.pressure);
    } else if (event.type == SDL_FINGERMOTION) {
        Queue().FingerMove(finger, position, event.pressure);
    } else {
        Queue().FingerUp(finger, position);
    }
}

// Relative mode hides the pointer, so it must not outlast the drag that turned it on. With no drag
// under way this changes nothing.
void EventPump::EndDrag() {
    _drag.reset();
    SDL_SetRelativeMouseMode(SDL_FALSE);
}

}  // namespace desktop
