#pragma once

#include <memory>
#include <string>

#include "engine/base/vector.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Draws into memory and needs no display.
    bool offscreen = false;
    bool vsync = true;
};

/// A window with its OpenGL ES 3 context; the program owns at most one at a time. While it exists `Gpu` is available
/// and `Screen` has its size. Its owner pumps SDL's events. A missing display or driver is an `Error` of one line.
class Window {
public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Passes the present size and density on to `Screen`. Call it after pumping events.
    void UpdateScreen() const;

    /// Shows the frame just drawn at once. Offscreen it waits for the frame to be finished instead.
    void Present() const;
    /// Hands the frame just drawn over to the device without waiting for it, and shows it as `Present` would once the
    /// next frame's update is done, right before that frame's first draw; or at `PresentPending`, if that comes first.
    /// The update then runs while the device fills the frame in.
    void PresentLater() const;
    /// Shows the frame that `PresentLater` put off, if it is not shown yet.
    void PresentPending() const;

    /// Turns a point as SDL's mouse events give it into screen pixels, whose origin is bottom left.
    Vector2 ToScreen(Vector2 windowPoint) const;

    SDL_Window* Handle() const { return _window.get(); }

private:
    void Show() const;

    struct Video {
        explicit Video(bool offscreen);
        ~Video();
    };

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
    bool _offscreen;
};

}  // namespace engine
