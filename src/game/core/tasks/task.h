#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/error.h"
#include "engine/scene/routine.h"

namespace quorrel::Framework {

/// The fault of a task or typed routine that was cancelled.
class CancelledError : public engine::Error {
public:
    CancelledError() : Error("The operation was cancelled") {}
};

/// A misuse of a task. Where the task had a fault, that is the inner error, whose message follows this one's, so that
/// a log of this error alone tells what went wrong.
class TaskError : public engine::Error {
public:
    explicit TaskError(const std::string& message, std::exception_ptr inner = nullptr);

    const std::exception_ptr& Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

/// The fault as the given kind of error, valid while the fault is held. Null for another kind and for no fault.
template <class Kind = std::exception>
const Kind* FaultAs(const std::exception_ptr& fault) {
    try {
        if (fault) {
            std::rethrow_exception(fault);
        }
    } catch (const std::exception& error) {
        return dynamic_cast<const Kind*>(&error);
    }
    return nullptr;
}

/// A fault kept for throwing again later, as the same error.
class ExceptionDispatchInfo {
public:
    /// No source is an `Error`.
    static ExceptionDispatchInfo Capture(std::exception_ptr source);

    const std::exception_ptr& SourceException() const { return _exception; }
    [[noreturn]] void Throw() const { std::rethrow_exception(_exception); }

private:
    std::exception_ptr _exception;
};

/// Work that finishes exactly once: completed, cancelled or faulted. A routine waits for it with `co_await task`.
/// Tasks are shared between whoever does the work and whoever waits for it, on the main thread only.
/// A fault that nobody has read is a programming error: `Dispose` throws for it, and the destructor logs it.
class Task : public std::enable_shared_from_this<Task> {
public:
    using Callback = std::function<void(Task&)>;

    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task();

    bool IsFinished() const { return _finished; }
    bool IsCancelled() const;
    /// A cancelled task counts as faulted too.
    bool IsFaulted() const { return _exception != nullptr; }
    bool IsDisposed() const { return _disposed; }

    /// The fault, or none. Reading it is observing it.
    std::exception_ptr Exception();

    /// Throws the fault of a task that failed; returns for any other, a cancelled one included.
    void Rethrow() const;

    void Cancel();

    /// Calls back when the task finishes, or at once if it has. What a callback throws reaches whoever finished the
    /// task, and the later callbacks are dropped.
    Task& OnFinished(Callback callback);

    /// The same for a callback that takes the task as the class it is.
    template <class Kind>
    Kind& OnFinished(std::function<void(Kind&)> callback) {
        auto& self = dynamic_cast<Kind&>(*this);
        OnFinished([&self, callback = std::move(callback)](Task&) { callback(self); });
        return self;
    }

    /// Cancels the task if it still runs, and lets go of what it holds.
    void Dispose();

protected:
    Task() = default;

    /// An override ends by calling this one.
    virtual void Finish(bool ranToCompletion);

    /// Fails the task, unless it has finished.
    void Throw(std::exception_ptr fault);

    /// Whether it is an error to leave this fault unread.
    virtual bool ShouldObserveException(const std::exception_ptr& fault) const;

    /// Called once, by `Dispose`.
    virtual void OnDisposed() {}

private:
    bool _finished = false;
    bool _disposed = false;
    bool _unobserved = false;
    std::vector<Callback> _onFinished;
    std::exception_ptr _exception;
    std::optional<ExceptionDispatchInfo> _exceptionDispatchInfo;
};

using ITask = Task;

/// Waits until the task has finished, however it does. The first form needs the task to outlive the wait.
engine::Wait operator co_await(const Task& task);
engine::Wait operator co_await(std::shared_ptr<const Task> task);

/// A task that gives a result.
template <class Value>
class TaskOf : public Task {
public:
    /// Before there is one this throws a `TaskError`, with the task's fault inside.
    const Value& Result() {
        if (!_result) {
            throw TaskError("No result", Exception());
        }
        return *_result;
    }

protected:
    void SetResult(Value result) {
        if (_result) {
            throw TaskError("Result already set");
        }
        _result = std::move(result);
    }

private:
    std::optional<Value> _result;
};

/// A task that its maker finishes by hand.
class ActionTask : public Task {
public:
    using Task::Throw;

    void Complete() { Finish(true); }
};

template <class Value>
class ActionTaskOf : public TaskOf<Value> {
public:
    using Task::Throw;

    void Complete(Value result) {
        this->SetResult(std::move(result));
        this->Finish(true);
    }
};

}  // namespace quorrel::Framework
