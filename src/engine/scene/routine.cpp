/*
 * Passes control between coroutines and builds the `Wait` values that they suspend on. Awaiting a
 * `Routine` runs its frame directly and returns through the stored caller, whereas awaiting a
 * `Wait` hands the suspended coroutine to the runtime's scheduler.
 */
#include "engine/scene/routine.h"

#include "engine/scene/runtime_state.h"

namespace engine {

Routine::~Routine() {
    if (_frame) {
        _frame.destroy();
    }
}

// Returning the frame resumes it at once in the caller's place. `caller` has to be set first,
// since `final_suspend` jumps to it when the routine ends.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> caller) {
    _frame.promise().caller = caller;
    return _frame;
}

// An empty routine is ready immediately and arrives here without a frame, hence the first test.
void Routine::await_resume() const {
    if (_frame && _frame.promise().error) {
        std::rethrow_exception(_frame.promise().error);
    }
}

void Wait::await_suspend(std::coroutine_handle<> waiting) {
    RuntimeState::Get().scheduler.Suspend(*this, waiting);
}

Wait NextFrame() {
    return {};
}

Wait EndOfFrame() {
    return {.kind = Wait::Kind::EndOfFrame};
}

Wait PhysicsStep() {
    return {.kind = Wait::Kind::PhysicsStep};
}

Wait Seconds(float seconds) {
    return {.kind = Wait::Kind::GameTime, .seconds = seconds};
}

Wait RealSeconds(float seconds) {
    return {.kind = Wait::Kind::RealTime, .seconds = seconds};
}

Wait Until(std::function<bool()> condition) {
    return {.condition = std::move(condition)};
}

Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

bool RoutineHandle::IsRunning() const {
    return _state && !_state->ended;
}

void RoutineHandle::Stop() const {
    if (_state) {
        Scheduler::Stop(*_state);
    }
}

Wait RoutineHandle::operator co_await() const {
    // The condition is for a routine that is stopped, which resumes nobody by itself.
    return {.condition = [handle = *this] { return !handle.IsRunning(); }, .routine = _state};
}

}  // namespace engine
