/*
 * Checks tasks and the routines, locks and loads built on them. A task ends once, with a result, a
 * fault or a cancellation, and a fault that nobody looks at is reported. The small routines at the
 * top each end in one way: with a value, without one, by throwing, or not at all. Those that wait
 * go on only as frames run, so many checks come in pairs, before and after RunFrames.
 */
#include "engine/assets/text_asset.h"
#include "game/core/tasks/load_tasks.h"
#include "game/core/tasks/lock.h"
#include "game/core/tasks/routine_task.h"
#include "game/core/tasks/typed_routine.h"
#include "support/engine_test.h"
#include "support/errors.h"

namespace quorrel::Framework {
namespace {

using engine::Routine;
using RoutineTasksExtensions::StartTask;
using testing::ElementsAre;

// Makes the exception without throwing it, so it can be handed to a task directly.
std::exception_ptr Fault() {
    return std::make_exception_ptr(engine::Error("jammed"));
}

Routine FailAfterAFrame() {
    co_await engine::NextFrame();
    throw engine::Error("jammed");
}

Routine WaitForEver(bool& cleanedUp) {
    // Runs when the routine's frame is destroyed, which is how a test sees that a routine that
    // cannot finish by itself was torn down.
    const engine::Finally cleanUp([&] { cleanedUp = true; });
    co_await engine::Until([] { return false; });
}

Routine GiveSeven(std::optional<int>& result) {
    co_await engine::NextFrame();
    result = 7;
}

// Ends at once and leaves the result empty; co_return is what makes it a coroutine.
Routine GiveNothing(std::optional<int>&) {
    co_return;
}

class Tasks : public support::EngineTest {
protected:
    // The routines run on this component, and their tasks are let go when it is destroyed.
    engine::Ref<engine::Component> owner = engine::SceneObject::Create("Owner")->Add<engine::Component>();
};

TEST_F(Tasks, TheFirstOutcomeStandsAndCallbacksRunOnce) {
    ActionTaskOf<int> task;
    int calls = 0;
    task.OnFinished([&](Task&) { ++calls; });
    EXPECT_ERROR(task.Result(), "No result");
    task.Complete(1);
    // After completion a fault or a cancellation is ignored, while a second result is an error.
    task.Throw(Fault());
    task.Cancel();
    EXPECT_ERROR(task.Complete(2), "Result already set");
    // Added to a finished task, the callback runs at once. The first callback added 1 and this one
    // adds the result, 1, which makes 2.
    task.OnFinished<ActionTaskOf<int>>([&](auto& typed) { calls += typed.Result(); });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(task.IsFaulted());
}

TEST_F(Tasks, DisposingARunningTaskCancelsItQuietly) {
    ActionTask task;
    task.Dispose();
    EXPECT_TRUE(task.IsCancelled());
    // A cancelled task counts as faulted too, but there is nothing to rethrow.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NO_THROW(task.Rethrow());
}

TEST_F(Tasks, AFaultMustBeObserved) {
    ActionTask disposed;
    disposed.Throw(Fault());
    EXPECT_ERROR(disposed.Rethrow(), "jammed");
    // Rethrowing alone does not count as observing, so Dispose still complains.
    EXPECT_ERROR(disposed.Dispose(), "Unobserved exception: jammed");

    // The temporary task dies at the end of the statement. Its destructor logs the fault, where
    // Dispose would throw it.
    ActionTask().Throw(Fault());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Unobserved exception: jammed")));

    ActionTaskOf<int> read;
    read.Throw(Fault());
    EXPECT_THAT([&] { read.Result(); }, testing::Throws<TaskError>(testing::AllOf(
                                            testing::Property(&TaskError::Inner, testing::IsTrue()),
                                            testing::Property(&TaskError::what, testing::StrEq("No result: jammed")))));
    // Reading the result raised an error that carries the fault, and this does count as observing
    // it.
    EXPECT_NO_THROW(read.Dispose());
}

TEST_F(Tasks, ARoutineTaskEndsAsItsRoutineDoes) {
    const auto seven = StartTask<int>(*owner, GiveSeven);
    const auto failing = StartTask(*owner, FailAfterAFrame());
    int awaited = 0;
    owner->Start([&]() -> Routine {
        co_await seven;
        awaited = seven->Result();
    });
    // This routine finishes inside StartTask, so its result can be read at once; with nothing
    // given it is the default, 0.
    EXPECT_EQ(StartTask<int>(*owner, GiveNothing)->Result(), 0);
    EXPECT_EQ(awaited, 0);
    RunFrames(3);
    EXPECT_EQ(awaited, 7);
    EXPECT_STREQ(FaultAs(failing->Exception())->what(), "jammed");
}

TEST_F(Tasks, CancellingStopsTheRoutineAndADeadOwnerLetsGoOfTheTask) {
    bool cleanedUp = false;
    const auto task = StartTask(*owner, WaitForEver(cleanedUp));
    task->Cancel();
    // Cancel destroys the routine before it returns; no frame is needed.
    EXPECT_TRUE(cleanedUp);
    EXPECT_TRUE(task->IsCancelled());

    // The test holds no owning pointer, so the task is alive only because its routine is still
    // running on the owner.
    const std::weak_ptr<Task> abandoned = StartTask(*owner, WaitForEver(cleanedUp));
    EXPECT_FALSE(abandoned.expired());
    engine::DestroyImmediate(owner);
    RunFrames();
    EXPECT_TRUE(abandoned.expired());
}

TEST_F(Tasks, ATypedRoutineGivesItsValueOrSaysWhyNot) {
    const auto seven = Ovix::RoutineExtensions::StartRoutine<int>(*owner, GiveSeven);
    const Ovix::Routine<int> cancelled(*owner, GiveSeven);
    const Ovix::Routine<int> empty(*owner, GiveNothing);
    int finishes = 0;
    seven.Finished().Add([&] { ++finishes; });
    cancelled.Cancel();
    RunFrames(2);
    // Cancelling after the end changes nothing: the value stays and Finished is not raised again.
    seven.Cancel();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(seven.Value(), 7);
    EXPECT_THROW(cancelled.Value(), CancelledError);
    EXPECT_ERROR(empty.Value(), "no value");
}

TEST_F(Tasks, RoutinesTakeALockInTurn) {
    Lock lock;
    std::string order;
    for (const char name : {'a', 'b'}) {
        owner->Start([&, name]() -> Routine {
            // The first routine holds the lock across its wait of 0.1 seconds while the second
            // waits here. Without the lock the letters would mix as "abab".
            co_await lock.GetWaitTask();
            order += name;
            co_await engine::Seconds(0.1f);
            order += name;
            // Dispose passes the lock to the next waiter; it does not end the lock's use.
            lock.Dispose();
        });
    }
    RunSeconds(1);
    EXPECT_EQ(order, "aabb");
}

TEST_F(Tasks, LoadsCompleteInALaterFrameAndAreNeverFaulted) {
    WriteContent("resources/Note.txt", "hello");
    WriteContent("scenes/Roof.json", R"({"objects": []})");
    ResourceLoadTask<engine::TextAsset> note("Note");
    ResourceLoadTask<engine::TextAsset> missing("Missing");
    SceneLoadTask scene("Roof");
    {
        // Destroyed before its load is done, which must disturb neither the other loads nor the
        // log.
        const ResourceLoadTask<engine::TextAsset> abandoned("Note");
    }
    const auto broken = AssetBundleLoadTask::FromMemory("not a bundle");
    // Cancelling the task does not stop the scene, which is active at the end.
    scene.Cancel();
    EXPECT_FALSE(note.IsFinished());
    RunFrames(5);
    EXPECT_EQ(note.Asset()->Name(), "Note");
    EXPECT_TRUE(missing.IsFinished() && !missing.Asset());
    // Bad data gives a finished task with no bundle and no fault. The one logged error is the
    // total for these loads.
    EXPECT_TRUE(broken->IsFinished() && !broken->IsFaulted() && !broken->AssetBundle());
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(engine::Scenes::Active()->Name(), "Roof");
}

}  // namespace
}  // namespace quorrel::Framework
