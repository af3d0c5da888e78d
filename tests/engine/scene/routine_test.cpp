/*
 * Checks when routines resume, what ends them and where their errors go, by comparing the logged
 * steps between frames. The tests lean on NoteAfter, which logs its name when its wait is over and
 * "~" with the name when it is cleaned up. So "a ~a" is a routine that ran to its end, and a lone
 * "~a" is one that was ended while it waited.
 */
#include <gmock/gmock.h>

#include "probe.h"

namespace probes {
namespace {

using namespace engine;

class Routines : public ProbeTest {
protected:
    Ref<Idle> owner = SceneObject::Create("Owner")->Add<Idle>();
};

Routine NoteAfter(Wait wait, std::string name) {
    // `name` is a by-value parameter, so it lives in the coroutine's frame across the wait, and
    // the reference stays good until the clean-up has run.
    const Finally cleanUp([&] { Note("~" + name); });
    co_await wait;
    Note(name);
}

Routine FailNextFrame() {
    co_await NextFrame();
    throw Error("boom");
}

TEST_F(Routines, ResumeInTheOrderInWhichTheyBeganToWait) {
    owner->Start([]() -> Routine {
        co_await NextFrame();
        co_await NoteAfter(NextFrame(), "b");
    });
    // Both waits end on the second frame, but this one began at the start and the one for "b" only
    // on the first frame, so "a" comes first.
    owner->Start(NoteAfter(Seconds(2.0f / 60), "a"));
    RunFrames();
    EXPECT_EQ(TakeSteps(), "");
    RunFrames();
    EXPECT_EQ(TakeSteps(), "a ~a b ~b");
}

TEST_F(Routines, EndWithTheirOwnerAndRunTheirCleanUp) {
    const std::pair<const char*, std::function<void(RoutineHandle)>> endings[] = {
        {"stop", [](RoutineHandle handle) { handle.Stop(); }},
        {"stop all", [&](RoutineHandle) { owner->StopAllRoutines(); }},
        {"deactivate", [&](RoutineHandle) { owner->Owner().SetActive(false); }},
        {"destroy", [&](RoutineHandle) { DestroyImmediate(owner); }},
    };
    for (const auto& [name, end] : endings) {
        // Undoes the "deactivate" case; "destroy" has to stay last, since it leaves no owner for
        // another round.
        owner->Owner().SetActive(true);
        const RoutineHandle handle = owner->Start([]() -> Routine { co_await NoteAfter(NextFrame(), "a"); });
        end(handle);
        EXPECT_EQ(TakeSteps(), "~a") << name;
        RunFrames();
        EXPECT_EQ(TakeSteps(), "") << name;
        EXPECT_FALSE(handle.IsRunning()) << name;
    }
}

TEST_F(Routines, OneThatDestroysItsOwnerRunsOnToItsNextWait) {
    // The captured name belongs to the lambda, not to the coroutine's frame, so the lambda must
    // outlive the owner for `substr` to read it after the destruction.
    owner->Start([&, name = std::string("a name too long to be stored inline")]() -> Routine {
        co_await NextFrame();
        DestroyImmediate(&owner->Owner());
        co_await NoteAfter(NextFrame(), name.substr(0, 1));
    });
    RunFrames(3);
    EXPECT_EQ(TakeSteps(), "~a");
}

TEST_F(Routines, GoOnWhenDisabledAndCannotStartWhenInactive) {
    owner->Start(NoteAfter(NextFrame(), "a"));
    owner->SetEnabled(false);
    RunFrames();
    owner->CallAfter(0, [] { Note("called"); });
    owner->Owner().SetActive(false);
    EXPECT_FALSE(owner->Start(NoteAfter(NextFrame(), "b")).IsRunning());
    EXPECT_EQ(TakeErrors().size(), 1u);
    // There is no "~b": the refused routine never entered its body.
    EXPECT_EQ(TakeSteps(), "a ~a");
    RunFrames();
    EXPECT_EQ(TakeSteps(), "called");
}

TEST_F(Routines, OnlyRealTimeRunsAtTimeScaleZero) {
    Time::SetScale(0);
    owner->Start(NoteAfter(Seconds(0), "game"));
    owner->Start(NoteAfter(PhysicsStep(), "physics"));
    owner->Start(NoteAfter(RealSeconds(0.5f), "real"));
    owner->CallAfter(0, [] { Note("call"); });
    RunSeconds(1);
    // Even a wait of 0 game seconds holds while the scale is 0.
    EXPECT_EQ(TakeSteps(), "real ~real");
    Time::SetScale(2);
    RunFrames();
    EXPECT_EQ(TakeSteps(), "physics ~physics game ~game call");
}

TEST_F(Routines, AWaitForTheFramesEndBegunThereLastsAFrame) {
    owner->Start([]() -> Routine {
        co_await EndOfFrame();
        co_await NoteAfter(EndOfFrame(), "a");
    });
    RunFrames();
    EXPECT_EQ(TakeSteps(), "");
    RunFrames();
    EXPECT_EQ(TakeSteps(), "a ~a");
}

TEST_F(Routines, AFollowerGoesOnWhenTheOtherEndsFailsOrIsStopped) {
    const auto follow = [&](RoutineHandle other, std::string name) {
        owner->Start([=]() -> Routine {
            co_await other;
            Note(name);
        });
    };
    const RoutineHandle endless = owner->Start([]() -> Routine { co_await Until([] { return false; }); });
    follow(owner->Start(NoteAfter(NextFrame(), "a")), "ended");
    follow(owner->Start(FailNextFrame()), "failed");
    follow(endless, "stopped");
    RunFrames();
    EXPECT_EQ(TakeSteps(), "a ~a ended failed");
    // The follower of the failed routine just goes on: awaiting a handle does not throw, and the
    // error is reported instead.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("boom")));
    endless.Stop();
    RunFrames();
    EXPECT_EQ(TakeSteps(), "stopped");
}

TEST_F(Routines, AnAwaitedRoutinesErrorReachesItsCaller) {
    owner->Start([]() -> Routine {
        try {
            // Awaiting the routine itself, not a handle to it, rethrows its error here.
            co_await FailNextFrame();
        } catch (const Error& error) {
            Note(error.what());
        }
    });
    RunFrames();
    EXPECT_EQ(TakeSteps(), "boom");
}

}  // namespace
}  // namespace probes
