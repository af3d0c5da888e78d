#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineState;

/// Work that spans frames, written as a coroutine. It does nothing until it is given to `Component::Start` or awaited
/// by another routine, which then runs it as part of itself and sees what it throws. A routine that is stopped
/// unwinds: its locals are destroyed, so `Finally` is its clean-up.
///
/// Take parameters by value, since a routine outlives its caller. Hold objects by `Ref` across a wait.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().caller;
            }
        };

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine();

    bool await_ready() const { return !_frame || _frame.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller);
    void await_resume() const;

private:
    friend class Scheduler;

    explicit Routine(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

    std::coroutine_handle<promise_type> _frame;
};

/// What a routine waits for. Make one with the functions below.
struct [[nodiscard]] Wait {
    enum class Kind { Frame, EndOfFrame, PhysicsStep, GameTime, RealTime };

    Kind kind = Kind::Frame;
    float seconds = 0;
    /// If set, asked at once and then once a frame; the wait ends when it holds.
    std::function<bool()> condition;
    /// If set, the wait ends the moment that this routine does.
    std::shared_ptr<RoutineState> routine;

    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const {}
};

Wait NextFrame();
/// After drawing.
Wait EndOfFrame();
Wait PhysicsStep();
/// Game time, so it stands still at time scale 0. Lasts at least until the next frame.
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
/// Does not wait at all if the condition already holds.
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

/// A started routine or delayed call. It can be stopped, or awaited by another routine. An empty one counts as ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const;
    /// A routine that stops itself goes on to its next wait.
    void Stop() const;

    Wait operator co_await() const;

private:
    std::shared_ptr<RoutineState> _state;
};

}  // namespace engine
