#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "game/core/tasks/task.h"

namespace quorrel::Framework {

/// A routine with a result: it sets `result` and returns, or returns without one.
template <class Value>
using ResultRoutine = std::function<engine::Routine(std::optional<Value>& result)>;

/// Runs a routine on an owner and tells how it ended: with what it threw, or with none. Nothing is told for a routine
/// that is stopped or dies with its owner.
engine::RoutineHandle StartObserved(engine::Component& owner, engine::Routine routine,
                                    std::function<void(std::exception_ptr)> ended);

/// What the tasks over a routine share: the end of the routine finishes the task, and cancelling stops the routine.
template <class Base>
class RoutineInternal : public Base {
protected:
    void Run(engine::Component& owner, engine::Routine routine, std::function<void()> beforeCompletion) {
        _handle =
            StartObserved(owner, std::move(routine),
                          [this, keep = this->shared_from_this(), beforeCompletion](const std::exception_ptr& fault) {
                              if (fault) {
                                  this->Throw(fault);
                              } else if (!this->IsFinished()) {
                                  beforeCompletion();
                                  this->Finish(true);
                              }
                          });
    }

    void Finish(bool ranToCompletion) override {
        const std::shared_ptr<Task> keep = this->shared_from_this();
        std::exchange(_handle, {}).Stop();
        Base::Finish(ranToCompletion);
    }

private:
    engine::RoutineHandle _handle;
};

/// Completes when its routine ends, and is faulted by what the routine throws. The routine keeps it alive.
class RoutineTask : public RoutineInternal<Task> {
public:
    static std::shared_ptr<RoutineTask> Start(engine::Component& owner, engine::Routine routine);
};

/// The same with a result, which is the type's default if the routine sets none.
template <class Value>
class RoutineTaskOf : public RoutineInternal<TaskOf<Value>> {
public:
    static std::shared_ptr<RoutineTaskOf> Start(engine::Component& owner, ResultRoutine<Value> body) {
        auto task = std::make_shared<RoutineTaskOf>();
        RoutineTaskOf& self = *task;
        self._body = std::move(body);
        self.Run(owner, self._body(self._value), [&self] { self.SetResult(self._value.value_or(Value())); });
        return task;
    }

    /// Whether the routine set a result.
    bool HasValue() const { return _value.has_value(); }

private:
    ResultRoutine<Value> _body;
    std::optional<Value> _value;
};

namespace RoutineTasksExtensions {

inline std::shared_ptr<RoutineTask> StartTask(engine::Component& owner, engine::Routine routine) {
    return RoutineTask::Start(owner, std::move(routine));
}

template <class Value>
std::shared_ptr<RoutineTaskOf<Value>> StartTask(engine::Component& owner, ResultRoutine<Value> body) {
    return RoutineTaskOf<Value>::Start(owner, std::move(body));
}

}  // namespace RoutineTasksExtensions
}  // namespace quorrel::Framework
