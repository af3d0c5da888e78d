/*
 * Wraps a routine in a second one that reports its end, which `RoutineTask` uses to finish itself.
 */
#include "game/core/tasks/routine_task.h"

namespace quorrel::Framework {
namespace {

engine::Routine Observe(engine::Routine routine, std::function<void(std::exception_ptr)> ended) {
    std::exception_ptr fault;
    try {
        co_await std::move(routine);
    } catch (const std::exception&) {
        fault = std::current_exception();
    }
    // Outside the `try`, so an error thrown by the callback is not reported as the routine's own.
    ended(fault);
}

}  // namespace

engine::RoutineHandle StartObserved(engine::Component& owner, engine::Routine routine,
                                    std::function<void(std::exception_ptr)> ended) {
    return owner.Start(Observe(std::move(routine), std::move(ended)));
}

std::shared_ptr<RoutineTask> RoutineTask::Start(engine::Component& owner, engine::Routine routine) {
    auto task = std::make_shared<RoutineTask>();
    // The task needs its shared owner by now, since `Run` calls `shared_from_this`.
    task->Run(owner, std::move(routine), [] {});
    return task;
}

}  // namespace quorrel::Framework
