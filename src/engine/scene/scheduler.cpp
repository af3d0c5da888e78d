/*
 * Runs coroutines in slices between their waits. `Start` runs a routine up to its first wait,
 * where `Suspend` puts a `Waiter` into one of three queues; `ResumeReady` later goes through a
 * queue and hands what is ready to `Resume`. `_executing` tells `Suspend` which routine is
 * waiting. A stopped routine is marked as ended at once, but its frame is destroyed only when it
 * is not running.
 */
#include "engine/scene/scheduler.h"

#include "engine/scene/lifecycle.h"

namespace engine {
namespace {

/// Waits are floats and frames are sums of doubles, so a whole number of frames may fall short by a hair.
constexpr double ToleranceSeconds = 1e-6;

// `Resume` raises the number, so a waiter made at 3 is stale once the routine is at 4. This lets
// one wait sit in two lists and end once.
bool IsStale(const Waiter& waiter) {
    return waiter.routine->ended || waiter.routine->waitNumber != waiter.waitNumber;
}

bool IsReady(const RoutineState& state) {
    const Wait& wait = *state.wait;
    // These kinds have queues of their own, which are run at the right moment, so being reached is
    // enough.
    if (wait.kind == Wait::Kind::EndOfFrame || wait.kind == Wait::Kind::PhysicsStep) {
        return true;
    }
    // A wait never ends in the frame in which it began, even one of zero seconds.
    if (Time::FrameCount() == state.waitFrame) {
        return false;
    }
    if (wait.kind == Wait::Kind::GameTime) {
        // With a delta of 0, as at time scale 0, game waits hold even when their deadline has
        // passed.
        return Time::Delta() > 0 && Time::Game() >= state.deadline;
    }
    if (wait.kind == Wait::Kind::RealTime) {
        return Time::Real() >= state.deadline;
    }
    return !wait.condition || wait.condition();
}

}  // namespace

RoutineHandle Scheduler::Start(Component& owner, std::shared_ptr<RoutineState> state) {
    if (!state->isDelayedCall && !owner.Owner().IsActive()) {
        Log::Error("A routine cannot start on the inactive object \"{}\"", owner.Owner().Path());
        return {};
    }
    if (owner._dying || state->routine.await_ready()) {
        return {};
    }
    state->owner = &owner;
    state->suspendedAt = state->routine._frame;
    // Listed before it runs, since the routine may finish or be stopped inside `Resume`, and
    // `Stop` takes it off this list.
    owner._routines.push_back(state);
    Resume(state);
    return RoutineHandle(std::move(state));
}

void Scheduler::Stop(RoutineState& state) {
    if (state.ended) {
        return;
    }
    // The list may hold the last other reference, and `state` is still used after the erase.
    const std::shared_ptr<RoutineState> keep = state.shared_from_this();
    state.ended = true;
    std::erase(state.owner->_routines, keep);
    // A frame cannot be destroyed while its code runs; whoever set `executing` unwinds it
    // afterwards.
    if (!state.executing) {
        Unwind(state);
    }
}

void Scheduler::Unwind(RoutineState& state) {
    state.routine = Routine();
    state.maker = nullptr;
    state.followers.clear();
}

void Scheduler::StopRoutines(Component& owner) {
    StopAll(owner, false);
}

void Scheduler::StopDelayedCalls(Component& owner) {
    StopAll(owner, true);
}

void Scheduler::StopAll(Component& owner, bool delayedCalls) {
    // A copy, because `Stop` erases from the owner's list.
    for (const auto& state : std::vector(owner._routines)) {
        if (state->isDelayedCall == delayedCalls) {
            Stop(*state);
        }
    }
}

void Scheduler::Suspend(const Wait& wait, std::coroutine_handle<> at) {
    if (!_executing) {
        throw Error("Only a started routine can wait");
    }
    RoutineState& state = *_executing;
    state.suspendedAt = at;
    state.wait = &wait;
    state.waitFrame = Time::FrameCount();
    // A wait of 1 second begun at 10 gets the deadline 10.999998. The relative part covers the
    // rounding of long float waits, the fixed part that of summed frames.
    state.deadline = (wait.kind == Wait::Kind::RealTime ? Time::Real() : Time::Game()) +
                     wait.seconds * (1 - ToleranceSeconds) - ToleranceSeconds;

    const Waiter waiter{state.shared_from_this(), state.waitNumber};
    // The waiter also joins a queue below, so it is still looked at there if the other routine is
    // stopped and drops its followers.
    if (wait.routine) {
        wait.routine->followers.push_back(waiter);
    }
    (wait.kind == Wait::Kind::EndOfFrame    ? _endOfFrameWaits
     : wait.kind == Wait::Kind::PhysicsStep ? _physicsWaits
                                            : _frameWaits)
        .push_back(waiter);
}

void Scheduler::ResumeReady(std::vector<Waiter>& queue) {
    // Those that begin to wait during this pass land behind `count`, and so stay behind those that go on waiting.
    const size_t count = queue.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // Moved out first, as resuming may add to the queue and reallocate it.
        Waiter waiter = std::move(queue[i]);
        if (IsStale(waiter)) {
            continue;
        }
        RoutineState& state = *waiter.routine;
        bool ready = false;
        state.executing = true;  // A condition lives in the routine, and may stop it.
        if (!Guarded(*state.owner, "a wait", [&] { ready = IsReady(state); })) {
            Stop(state);
        }
        state.executing = false;
        if (state.ended) {
            Unwind(state);
        } else if (ready) {
            Resume(waiter.routine);
        } else {
            queue[kept++] = std::move(waiter);
        }
    }
    // With A, B and C queued and only B ready, A and C move to 0 and 1, and B's next wait lands at
    // 3. Erasing 2 leaves A, C, B.
    queue.erase(queue.begin() + static_cast<ptrdiff_t>(kept), queue.begin() + static_cast<ptrdiff_t>(count));
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    ++state->waitNumber;
    // Routines nest when one starts another, so the outer one is put back afterwards.
    RoutineState* outer = std::exchange(_executing, state.get());
    state->executing = true;
    state->suspendedAt.resume();
    state->executing = false;
    _executing = outer;

    if (state->routine.await_ready()) {
        Guarded(*state->owner, "a routine", [&] { state->routine.await_resume(); });
        // Taken out before `Stop` and `Unwind`, which clear the list.
        const std::vector<Waiter> followers = std::move(state->followers);
        Stop(*state);
        // `Stop` returns early if the routine was stopped during its last slice, so the frame is
        // released here.
        Unwind(*state);
        for (const Waiter& follower : followers) {
            // A follower resumed earlier in this loop may have stopped this one.
            if (!IsStale(follower)) {
                Resume(follower.routine);
            }
        }
    } else if (state->ended) {
        Unwind(*state);
    }
}

}  // namespace engine
