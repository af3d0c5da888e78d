/*
 * Plays tweeners frame by frame and compares the alpha of a widget with the share of the time that
 * has passed. Fade builds the scene and counts Finished calls, and the tests then drive the
 * tweener directly. The last test builds its own scene, where a TweenPlayer drives several
 * tweeners on one target.
 */
#include "engine/scene/time.h"
#include "interface_test.h"
#include "widgets/tween/tween_player.h"
#include "widgets/tween/tweeners.h"

namespace widgets {
namespace {

class TweenerTest : public InterfaceTest {
protected:
    /// A linear fade of one second that has not been played.
    Tweener& Fade(const std::string& fields = "") {
        // The extra fields are spliced in behind the ease, so they must begin with a comma.
        Show(R"({"name": "Box", "components": {"Widget": {},
                 "AlphaTweener": {"enabled": false, "duration": 1, "ease": "Linear")" +
             fields + "}}}");
        Tweener& tweener = Find<Tweener>("Box");
        tweener.Finished.Add([this] { ++finished; });
        return tweener;
    }

    static float Alpha() { return Find("Box").Alpha(); }

    int finished = 0;
};

TEST_F(TweenerTest, RunsOnRealTimeAndTurnsBackFromWhereItStands) {
    Tweener& tweener = Fade();
    // With the scale at zero, scaled time stands still, so any progress below comes from real
    // time.
    engine::Time::SetScale(0.0f);
    tweener.PlayForward();
    EXPECT_TRUE(tweener.Enabled());
    EXPECT_EQ(Alpha(), 0.0f);
    // Thirty frames make half of the one-second fade, so a frame counts as a sixtieth of a second.
    RunFrames(30);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    tweener.PlayReverse();
    RunFrames(15);
    EXPECT_NEAR(Alpha(), 0.25f, 0.02f);
    // From 0.25 the way back takes 15 frames; two more leave room for rounding.
    RunFrames(17);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenerTest, AtItsGoalItStillCallsBackButNotInsideThePlayCall) {
    Tweener& tweener = Fade();
    bool runningInCallback = true;
    // Reads the state during the callback, which shows that the tweener is already disabled by
    // then.
    tweener.Finished.Add([&] { runningInCallback = Tweener::Current()->Enabled(); });
    for (int round = 1; round <= 2; ++round) {
        // The fade already stands at its start, so a reverse play has nowhere to go, yet the count
        // rises one frame later, in both rounds.
        tweener.PlayReverse();
        EXPECT_EQ(finished, round - 1);
        RunFrames();
        EXPECT_EQ(finished, round);
    }
    EXPECT_FALSE(runningInCallback);
}

TEST_F(TweenerTest, ResetGoesToTheStartOfItsDirectionAndCallsNobody) {
    Tweener& tweener = Fade();
    tweener.PlayForward();
    RunFrames(10);
    tweener.ResetToBeginning();
    EXPECT_EQ(Alpha(), 0.0f);
    tweener.PlayReverse();
    tweener.ResetToBeginning();
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenerTest, WaitsItsDelayAndThenGoesBackAndForthForEver) {
    Fade(R"(, "delay": 0.5, "style": "PingPong")").SetEnabled(true);
    // The first 30 frames are the delay, so alpha is still 0; after that each step is half a fade.
    for (const float expected : {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f}) {
        RunFrames(30);
        EXPECT_NEAR(Alpha(), expected, 0.02f);
    }
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenerTest, APlayerWaitsForItsWholeGroupAndThenHidesTheTarget) {
    Show(R"({"name": "Player", "components": {"TweenPlayer": {"target": "Box", "deactivate": "AfterForward"}}},
            {"name": "Box", "active": false, "components": {"Widget": {}, "AlphaTweener": {"duration": 0.1},
             "ScaleTweener": {"duration": 0.5}, "RotationTweener": {"group": 1, "style": "Loop"}}})");
    Find<TweenPlayer>("Player").Finished.Add([this] { ++finished; });
    Find<TweenPlayer>("Player").PlayForward();
    RunSeconds(0.3);
    EXPECT_TRUE(Named("Box").IsActive());
    RunSeconds(0.3);
    EXPECT_FALSE(Named("Box").IsActive());
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace widgets
