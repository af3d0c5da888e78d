#pragma once

#include <optional>

#include "engine/base/vector.h"

union SDL_Event;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

namespace engine {
class Window;
}

namespace desktop {

/// Turns what happens to the window into what a phone would report to the running runtime: the mouse is a finger,
/// a minimised or hidden window is in the background (losing the focus alone is not), and closing the window, SIGINT
/// and SIGTERM ask it to quit.
class EventPump {
public:
    /// Also lends the game the desktop's clipboard.
    explicit EventPump(engine::Window& window);

    /// Handles all that has happened. In the background it first sleeps a while, or until something does.
    void Pump();

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    void HandleButton(const SDL_MouseButtonEvent& event);
    void HandleMotion(const SDL_MouseMotionEvent& event);
    static void HandleFinger(const SDL_TouchFingerEvent& event);
    void EndDrag();

    engine::Window& _window;
    /// Where the mouse's finger is, in window coordinates, while the button is down.
    std::optional<engine::Vector2> _drag;
    bool _pointerLocked = false;
};

}  // namespace desktop
