/*
 * Runs the three kinds of countdown from nearly the same script and checks when they throw, what
 * the HUD panel shows meanwhile, and how they take a cancel, a second trigger or a pause. Time is
 * simulated, and the checks sit half a second or a second either side of an expected end. The
 * words thrown gather in the fixture's `custom`, so tests that loop clear it and destroy the old
 * timer before the next one starts.
 */
#include "game/mission/scripting/timers.h"

#include "scripting_fixture.h"

namespace quorrel {
namespace {

using TimersTest = support::ScriptingTest;

constexpr std::string_view Kinds[] = {"TimedAction", "TimedEventThrower", "RandomTimedEventThrower"};

/// A countdown of 60 s that starts at "Custom go", stops at "Custom stop" and throws "Custom done".
std::string Countdown(std::string_view kind, std::string_view fields = "") {
    // TimedAction differs from the throwers in the name of its list and in taking an array of
    // actions. The random kind has a range instead of a time, and [60, 60] pins it to the same 60
    // seconds.
    const bool action = kind == "TimedAction";
    return fmt::format(
        R"({{"components": {{"{0}": {{"{1}": [{{{2}, "triggerEvent": "Custom go", "cancelEvents": ["Custom stop"],
           {3} {4}}}]}}}}}})",
        kind, action ? "timedActions" : "timedEvents",
        kind == "RandomTimedEventThrower" ? R"("timeRange": [60, 60])" : R"("time": 60)",
        action ? R"("action": ["Custom done"])" : R"("eventToThrow": "Custom done")", fields.empty() ? "" : fields);
}

TEST_F(TimersTest, EachKindAddsItsTimePerTargetAndShowsWhatRemains) {
    const int targets = level->TargetCount();
    ASSERT_GE(targets, 1);
    // With two targets, for example, the countdown lasts 60 + 2 * 10 = 80 seconds.
    const float total = 60.0f + 10.0f * static_cast<float>(targets);
    for (const std::string_view kind : Kinds) {
        custom.clear();
        const engine::Ref<engine::SceneObject> timer = Spawn(Countdown(
            kind,
            R"(, "perTargetExtraTime": 10, "showTimer": true, "setLevelTargetTime": true, "timerCaption": "DowntownTimeLeft")"));
        RunFrames();
        Go();
        // The level's target time is the bare 60, without the extra time per target.
        EXPECT_EQ(level->TargetTime(), 60) << kind;
        EXPECT_TRUE(PanelShows(1)) << kind;
        EXPECT_EQ(level->HUD()->OnScreenInfoCaption(), widgets::Localization::Get("DowntownTimeLeft")) << kind;
        RunSeconds(total - 30.5);
        // The panel rounds up: 30.5 seconds remain and it reads 0:31.
        EXPECT_EQ(PanelValue(1), "0:31") << kind;
        RunSeconds(30);
        EXPECT_EQ(Thrown("done"), 0) << kind;
        RunSeconds(1);
        EXPECT_EQ(Thrown("done"), 1) << kind;
        EXPECT_FALSE(PanelShows(1)) << kind;
        // A timer left alive would answer the next kind's "go" as well and spoil its count.
        engine::Destroy(timer.Pointer());
    }
}

TEST_F(TimersTest, ACancelledCountdownStartsAfreshAtItsNextTrigger) {
    for (const std::string_view kind : Kinds) {
        custom.clear();
        const engine::Ref<engine::SceneObject> timer = Spawn(Countdown(kind));
        RunFrames();
        Go();
        RunSeconds(20);
        Go("stop");
        // The 20 and 50 seconds together pass 60, so a countdown that ignored the cancel would
        // have thrown by now. One that merely paused would end 40 seconds after the next trigger,
        // inside the 59.5 checked below.
        RunSeconds(50);
        Go();
        RunSeconds(59.5);
        EXPECT_EQ(Thrown("done"), 0) << kind;
        RunSeconds(1);
        EXPECT_EQ(Thrown("done"), 1) << kind;
        engine::Destroy(timer.Pointer());
    }
}

TEST_F(TimersTest, ThePanelWaitsForTheLastSecondsAndGoesWithTheEnd) {
    Spawn(Countdown("TimedAction", R"(, "showTimer": true, "remainingTimeToShow": 10)"));
    RunFrames();
    Go();
    RunSeconds(49.5);
    EXPECT_FALSE(PanelShows(1));
    RunSeconds(1);
    EXPECT_TRUE(PanelShows(1));
    // 9.5 seconds remain, rounded up.
    EXPECT_EQ(PanelValue(1), "0:10");
    RunSeconds(10);
    EXPECT_EQ(Thrown("done"), 1);
    RunSeconds(2);
    EXPECT_FALSE(PanelShows(1));
}

TEST_F(TimersTest, AnEndedActionWithoutACancelRunsAgainAtTheNextTrigger) {
    Spawn(Countdown("TimedAction"));
    RunFrames();
    Go();
    RunSeconds(61);
    Go();
    // Two frames are enough for the second throw: without a cancel, the spent time is not wound
    // back, so no new 60 seconds begin.
    RunFrames(2);
    EXPECT_EQ(Thrown("done"), 2);
}

TEST_F(TimersTest, AThrowerOnceIgnoresLaterTriggersAndOtherwiseMovesItsEnd) {
    for (const bool once : {true, false}) {
        custom.clear();
        const engine::Ref<engine::SceneObject> timer =
            Spawn(Countdown("TimedEventThrower", once ? R"(, "once": true)" : ""));
        RunFrames();
        Go();
        RunSeconds(30);
        Go();
        RunSeconds(31);
        // Triggers come at 0 and 30 seconds. With `once` the end stays at 60 and has passed at 61;
        // otherwise it moves to 90, and both have thrown exactly once by 91.
        EXPECT_EQ(Thrown("done"), once ? 1 : 0) << once;
        RunSeconds(30);
        EXPECT_EQ(Thrown("done"), 1) << once;
        engine::Destroy(timer.Pointer());
    }
}

TEST_F(TimersTest, OnlyAThrowerOnRealTimeCountsThroughAPause) {
    Spawn(Countdown("TimedEventThrower", R"(, "continueOnPause": true)"));
    // Swapping the opening brace for one with a name gives the second timer its own object name.
    // Both throw the same word, so a count of one means that the other stood still.
    Spawn(Countdown("TimedAction").replace(0, 1, R"({"name": "Frozen",)"));
    RunFrames();
    Go();
    level->HUD()->OnPausePressed();
    RunSeconds(61);
    EXPECT_EQ(level->State(), LevelController::LevelState::Paused);
    EXPECT_EQ(Thrown("done"), 1);
}

TEST_F(TimersTest, ARandomLengthIsDrawnOnceWithinItsRange) {
    const engine::Ref<RandomTimedEventThrower> thrower =
        Spawn(R"({"components": {"RandomTimedEventThrower": {"timedEvents": [
            {"timeRange": [30, 45], "triggerEvent": "Custom go", "eventToThrow": "Custom done"}]}}})")
            ->Get<RandomTimedEventThrower>();
    // Read before the trigger, as the length is already drawn by then, and compared again after
    // the end.
    const float drawn = thrower->GetTime(0);
    EXPECT_GE(drawn, 30);
    EXPECT_LE(drawn, 45);
    Go();
    EXPECT_TRUE(RunUntil([&] { return Thrown("done") == 1; }, 46));
    EXPECT_EQ(thrower->GetTime(0), drawn);
}

}  // namespace
}  // namespace quorrel
