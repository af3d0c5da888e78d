/*
 * Checks how queued touch and key events turn into the state that a game reads frame by frame.
 * Each test puts events into the shared InputQueue, runs frames, and then reads the result through
 * the static Input functions. Events queued between two frames may be spread over several later
 * ones, so the number of frames run matters as much as the order of events.
 */
#include "engine/input/input.h"

#include "engine/base/enums.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class InputTest : public support::EngineTest {
protected:
    /// Runs a frame and describes its touches.
    std::string NextTouches() {
        // The frame has to run first, since it is what moves queued events into the touches read
        // below.
        RunFrames();
        std::string text;
        for (const Touch& touch : Input::Touches()) {
            text += fmt::format("{} {} {};", touch.id, EnumName(touch.phase), touch.delta.x);
        }
        return text;
    }

    InputQueue& queue = System::Get<InputQueue>();
};

TEST_F(InputTest, AQuickDragGetsAFrameForEachPhase) {
    queue.FingerDown(0, {10, 0});
    queue.FingerDown(1, {50, 0});
    queue.FingerMove(0, {12, 0});
    queue.FingerMove(0, {15, 0});
    queue.FingerUp(0, {15, 0});
    EXPECT_EQ(NextTouches(), "0 Began 0;1 Began 0;");
    // The two moves, 10 to 12 and 12 to 15, are merged into one delta of 5, and the up waits for
    // the next frame. The second finger did nothing but is still listed.
    EXPECT_EQ(NextTouches(), "0 Moved 5;1 Stationary 0;");
    EXPECT_EQ(NextTouches(), "0 Ended 0;1 Stationary 0;");
    runtime->SetPaused(true);
    // Pausing ends the finger that is still down with a Canceled phase, which is seen for one
    // frame only.
    EXPECT_EQ(NextTouches(), "1 Canceled 0;");
    EXPECT_EQ(NextTouches(), "");
}

TEST_F(InputTest, AKeyGoesDownOnceHoweverItRepeats) {
    queue.KeyDown(Key::Backspace);
    queue.KeyDown(Key::Backspace);
    RunFrames();
    EXPECT_TRUE(Input::WentDown(Key::Backspace));
    // A repeat counts as a further press, although the key went down once.
    EXPECT_EQ(Input::Presses(Key::Backspace), 2);
    queue.KeyDown(Key::Backspace);
    RunFrames();
    EXPECT_TRUE(Input::IsHeld(Key::Backspace) && !Input::WentDown(Key::Backspace));
    queue.KeyUp(Key::Backspace);
    // An up and a new down queued together take two frames, so that the game sees the release
    // before the next press.
    queue.KeyDown(Key::Backspace);
    RunFrames();
    EXPECT_TRUE(Input::WentUp(Key::Backspace) && !Input::IsHeld(Key::Backspace));
    RunFrames();
    EXPECT_TRUE(Input::WentDown(Key::Backspace));
}

TEST_F(InputTest, AKeyThatTheHostTakesNeverReachesTheGame) {
    std::vector<std::string> taken;
    queue.SetKeyTaker([&](Key key, bool down) {
        taken.push_back(fmt::format("{} {}", EnumName(key), down ? "down" : "up"));
        return key == Key::Escape;
    });
    queue.KeyDown(Key::Escape);
    queue.KeyDown(Key::X);
    RunFrames();
    EXPECT_FALSE(Input::WentDown(Key::Escape) || Input::IsHeld(Key::Escape));
    EXPECT_TRUE(Input::WentDown(Key::X));
    queue.KeyUp(Key::Escape);
    RunFrames();
    EXPECT_FALSE(Input::WentUp(Key::Escape));
    queue.SetKeyTaker({});
    queue.KeyDown(Key::Escape);
    RunFrames();
    EXPECT_TRUE(Input::WentDown(Key::Escape));
    // The taker is asked about ups as well as downs, and about keys it lets through. The last
    // Escape is absent because the taker had been removed by then.
    EXPECT_EQ(taken, (std::vector<std::string>{"Escape down", "X down", "Escape up"}));
}

TEST_F(InputTest, ArrowKeysTiltThePhoneWhileHeld) {
    queue.KeyDown(Key::Left);
    RunSeconds(1);
    EXPECT_LT(Input::Acceleration().x, -0.3f);
    queue.KeyUp(Key::Left);
    RunSeconds(1);
    EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1));
}

}  // namespace
}  // namespace engine
