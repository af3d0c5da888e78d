#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// One wait of a routine. It is stale once the routine has moved on.
struct Waiter {
    std::shared_ptr<RoutineState> routine;
    uint32_t waitNumber = 0;
};

/// A started routine, shared by its component, its handles and the queue it waits in.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Component* owner = nullptr;
    bool isDelayedCall = false;
    bool executing = false;
    bool ended = false;
    /// Declared before the routine, which may be using its captures.
    std::function<Routine()> maker;
    Routine routine;

    std::coroutine_handle<> suspendedAt;
    const Wait* wait = nullptr;  // Lives in the suspended frame.
    uint32_t waitNumber = 0;
    int64_t waitFrame = 0;
    double deadline = 0;
    std::vector<Waiter> followers;
};

/// Runs the routines of one runtime, which owns it. For the engine's own use.
class Scheduler {
public:
    RoutineHandle Start(Component& owner, std::shared_ptr<RoutineState> state);
    static void Stop(RoutineState& state);
    static void StopRoutines(Component& owner);
    static void StopDelayedCalls(Component& owner);

    /// Queues the routine that is executing.
    void Suspend(const Wait& wait, std::coroutine_handle<> at);

    void ResumeFrameWaits() { ResumeReady(_frameWaits); }
    void ResumePhysicsWaits() { ResumeReady(_physicsWaits); }
    void ResumeEndOfFrameWaits() { ResumeReady(_endOfFrameWaits); }

private:
    void ResumeReady(std::vector<Waiter>& queue);
    void Resume(const std::shared_ptr<RoutineState>& state);
    static void StopAll(Component& owner, bool delayedCalls);
    static void Unwind(RoutineState& state);

    RoutineState* _executing = nullptr;
    std::vector<Waiter> _frameWaits;
    std::vector<Waiter> _physicsWaits;
    std::vector<Waiter> _endOfFrameWaits;
};

}  // namespace engine
