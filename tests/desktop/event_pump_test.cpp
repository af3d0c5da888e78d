#include "desktop/event_pump.h"

#include <SDL.h>

#include "engine/platform/window.h"
#include "engine/render/gpu.h"
#include "support/engine_test.h"

namespace desktop {
namespace {

class EventPumpTest : public support::EngineTest {
protected:
    EventPumpTest() : window(engine::WindowOptions{.width = 64, .height = 64, .offscreen = true}), pump(window) {}

    /// What the desktop tells the window, as its window manager would.
    void Tell(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(window.Handle());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        pump.Pump();
    }

    engine::Window window;
    EventPump pump;
};

// Two copies of the game side by side both play: only a window that cannot be seen is in the background.
TEST_F(EventPumpTest, OnlyAWindowThatCannotBeSeenGoesToTheBackground) {
    const struct {
        SDL_WindowEventID what;
        bool paused;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false},   {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT_HIDDEN, true},        {SDL_WINDOWEVENT_SHOWN, false},      {SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_FOCUS_LOST, false},
    };
    for (const auto& [what, paused] : steps) {
        Tell(what);
        EXPECT_EQ(runtime->IsPaused(), paused) << static_cast<int>(what);
    }
}

// In the background no frames run, but a window uncovered there is drawn again, over the frame that waited to be shown:
// that one shows first.
TEST_F(EventPumpTest, AWindowUncoveredInTheBackgroundShowsTheWaitingFrameBeforeItIsDrawnAgain) {
    int shown = 0;
    engine::Gpu::ShowLater([&] { ++shown; });
    Tell(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(shown, 0);
    Tell(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(shown, 1);
    engine::Gpu::ShowPending();
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace desktop
