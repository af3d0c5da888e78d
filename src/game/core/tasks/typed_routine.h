#pragma once

#include "game/core/tasks/routine_task.h"

namespace quorrel::Ovix {

/// A handle to a running routine that may give a value: wait for `InternalRoutine()`, ask `HasValue()`, read
/// `Value()`. Copies share the routine, which runs on without them.
template <class T>
class Routine {
public:
    Routine(engine::Component& owner, Framework::ResultRoutine<T> body)
        : _task(Framework::RoutineTaskOf<T>::Start(owner, std::move(body))),
          _finished(std::make_shared<engine::Event<>>()) {
        _task->OnFinished([finished = _finished](Framework::Task& task) {
            task.Exception();  // `Value` reports it, to whoever asks.
            (*finished)();
        });
    }

    /// Raised once, when the routine is over; later listeners are never called.
    engine::Event<>& Finished() const { return *_finished; }

    engine::Wait InternalRoutine() const { return Framework::operator co_await(_task); }
    bool HasValue() const { return _task->IsFinished() && !_task->IsFaulted() && _task->HasValue(); }
    bool IsCancelled() const { return _task->IsCancelled(); }
    void Cancel() const { _task->Cancel(); }

    /// Throws what ended the routine, a cancellation included, or an `Error` if it has given no value.
    const T& Value() const {
        if (const std::exception_ptr fault = _task->Exception()) {
            std::rethrow_exception(fault);
        }
        if (!HasValue()) {
            throw engine::Error("The routine has given no value");
        }
        return _task->Result();
    }

private:
    std::shared_ptr<Framework::RoutineTaskOf<T>> _task;
    std::shared_ptr<engine::Event<>> _finished;
};

namespace RoutineExtensions {

template <class T>
Routine<T> StartRoutine(engine::Component& owner, Framework::ResultRoutine<T> body) {
    return Routine<T>(owner, std::move(body));
}

}  // namespace RoutineExtensions
}  // namespace quorrel::Ovix
