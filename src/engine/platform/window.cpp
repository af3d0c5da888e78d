/*
 * Brings up SDL's video, a window and its OpenGL ES context in that order, attaches the graphics
 * layer to them, and takes it all down in reverse. Frames are shown through a callback handed to
 * Gpu, either flushed at once or left pending. Sizes and mouse points are translated from SDL's
 * units to those of Screen.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <malloc.h>

#include "engine/base/error.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr int MinimumWidth = 480;
constexpr int MinimumHeight = 270;

[[noreturn]] void Fail(std::string_view what) {
    throw Error("{}: {}", what, SDL_GetError());
}

/// A software rasteriser allocates and frees megabytes on every frame. Handing them back to the system each time, as
/// the allocator otherwise does, can treble the frame's length.
void KeepFreedMemory() {
    constexpr int Megabyte = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 3 * Megabyte);
    mallopt(M_TRIM_THRESHOLD, 24 * Megabyte);
}

SDL_Window* OpenWindow(const WindowOptions& options) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    // An offscreen window ignores the fullscreen option and asks for no high-density drawing.
    if (!options.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (window == nullptr) {
        Fail("Cannot open a window with OpenGL ES 3");
    }
    return window;
}

}  // namespace

Window::Video::Video(bool offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, offscreen ? "offscreen" : SDL_getenv("SDL_VIDEODRIVER"),
                            SDL_HINT_OVERRIDE);
    // The game turns SIGINT and SIGTERM into an orderly quit. Tools draw offscreen and pump no events, so they just
    // end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("Cannot use the display");
    }
    // With no display SDL falls back to drawing into memory, where a player would wait for a window in vain.
    const bool fellBack =
        SDL_getenv("SDL_VIDEODRIVER") == nullptr && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (!offscreen && fellBack) {
        // The destructor does not run for an object whose constructor throws, so the subsystem is
        // released by hand here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("Cannot open a window: there is no display");
    }
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The members are built in the order of their declaration, each needing the one before. If the
// context fails and this throws, the window and the video are still released, in reverse order.
Window::Window(const WindowOptions& options)
    : _video(options.offscreen),
      _window(OpenWindow(options), SDL_DestroyWindow),
      _context(SDL_GL_CreateContext(_window.get()), SDL_GL_DeleteContext),
      _offscreen(options.offscreen) {
    if (!_context) {
        Fail("OpenGL ES 3 is not available");
    }
    if (!_offscreen) {
        SDL_SetWindowMinimumSize(_window.get(), MinimumWidth, MinimumHeight);
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    }
    Gpu::Attach();
    if (Gpu::IsSoftware()) {
        KeepFreedMemory();
    }
    UpdateScreen();
}

Window::~Window() {
    // Runs before the members are destroyed, so the context still exists while Gpu lets go of it.
    Gpu::Detach();
}

void Window::UpdateScreen() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window.get(), &width, &height);
    Screen::SetSize(width, height);

    float dpi = 0.0f;
    // If SDL cannot tell the density, Screen keeps the one it had.
    if (!_offscreen && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window.get()), &dpi, nullptr, nullptr) == 0) {
        Screen::SetDpi(dpi);
    }
}

void Window::Present() const {
    PresentLater();
    PresentPending();
}

void Window::PresentLater() const {
    // The callback holds a bare pointer to this window, so it must not run after the window is
    // gone.
    Gpu::ShowLater([this] { Show(); });
}

void Window::PresentPending() const {
    Gpu::ShowPending();
}

void Window::Show() const {
    if (_offscreen) {
        Gpu::Finish();
    } else {
        SDL_GL_SwapWindow(_window.get());
    }
}

// Goes through a share of the window, because its size in SDL's units can differ from its size in
// pixels. In a 1280x720 window drawn at 2560x1440, the point (320, 180) is the share (0.25, 0.25),
// flipped to (0.25, 0.75), which gives (640, 1080). The floor of 1 avoids dividing by zero.
Vector2 Window::ToScreen(Vector2 windowPoint) const {
    glm::ivec2 size;
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    const Vector2 fraction = windowPoint / Vector2(glm::max(size, 1));
    return Vector2(fraction.x, 1.0f - fraction.y) * Screen::Size();
}

}  // namespace engine
