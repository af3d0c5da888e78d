/*
 * Carries a task from running to finished once, and tracks whether its fault has been read.
 * `Cancel` and `Throw` both end in `Finish(false)`, which tells them apart by whether a fault is
 * already stored. Callbacks run inside `Finish`, so the task's state has to be complete before it
 * is called.
 */
#include "game/core/tasks/task.h"

#include <string>
#include <utility>

#include "engine/base/log.h"

namespace quorrel::Framework {
namespace {

constexpr const char* UnobservedMessage = "Unobserved exception";

// Reading the result of a cancelled task, for example, gives "No result: The operation was
// cancelled".
std::string WithInner(const std::string& message, const std::exception_ptr& inner) {
    const std::exception* error = FaultAs(inner);
    return error ? fmt::format("{}: {}", message, error->what()) : message;
}

}  // namespace

TaskError::TaskError(const std::string& message, std::exception_ptr inner)
    : Error(WithInner(message, inner)), _inner(std::move(inner)) {}

ExceptionDispatchInfo ExceptionDispatchInfo::Capture(std::exception_ptr source) {
    if (!source) {
        throw engine::Error("A fault cannot be captured without its \"source\"");
    }
    ExceptionDispatchInfo captured;
    captured._exception = std::move(source);
    return captured;
}

// A disposed task is skipped because `Dispose` has already thrown for its unread fault.
Task::~Task() {
    if (_unobserved && !_disposed) {
        engine::Log::Exception(TaskError(UnobservedMessage, _exception));
    }
}

bool Task::IsCancelled() const {
    return FaultAs<CancelledError>(_exception) != nullptr;
}

std::exception_ptr Task::Exception() {
    _unobserved = false;
    return _exception;
}

// Only `Throw` fills the dispatch info, so a task ended by `Cancel` returns here.
void Task::Rethrow() const {
    if (_exceptionDispatchInfo) {
        _exceptionDispatchInfo->Throw();
    }
}

void Task::Cancel() {
    if (!_finished) {
        Finish(false);
    }
}

Task& Task::OnFinished(Callback callback) {
    if (_finished) {
        callback(*this);
    } else {
        _onFinished.push_back(std::move(callback));
    }
    return *this;
}

void Task::Dispose() {
    // Callbacks run by `Cancel` may drop the last reference, and members are still used
    // afterwards.
    const std::shared_ptr<Task> keep = weak_from_this().lock();
    Cancel();
    if (std::exchange(_disposed, true)) {
        return;
    }
    OnDisposed();
    if (_unobserved) {
        throw TaskError(UnobservedMessage, _exception);
    }
}

void Task::Finish(bool ranToCompletion) {
    // Set before the callbacks run, so one that cancels the task again does nothing, and one that
    // adds a callback has it called at once.
    if (std::exchange(_finished, true)) {
        return;
    }
    if (!ranToCompletion && !_exception) {
        _exception = std::make_exception_ptr(CancelledError());
    }
    // A callback may let go of the last reference to this task.
    const std::shared_ptr<Task> keep = weak_from_this().lock();
    for (const Callback& callback : std::exchange(_onFinished, {})) {
        callback(*this);
    }
}

void Task::Throw(std::exception_ptr fault) {
    if (_finished) {
        return;
    }
    // Fault and flag are stored before `Finish`, which would otherwise record a cancellation; a
    // callback that reads the fault can then clear the flag.
    _exceptionDispatchInfo = ExceptionDispatchInfo::Capture(fault);
    _unobserved = ShouldObserveException(fault);
    _exception = std::move(fault);
    Finish(false);
}

bool Task::ShouldObserveException(const std::exception_ptr& fault) const {
    return FaultAs<CancelledError>(fault) == nullptr;
}

engine::Wait operator co_await(const Task& task) {
    return engine::Until([&task] { return task.IsFinished(); });
}

engine::Wait operator co_await(std::shared_ptr<const Task> task) {
    return engine::Until([task = std::move(task)] { return task->IsFinished(); });
}

}  // namespace quorrel::Framework
