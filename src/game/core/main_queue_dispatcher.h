#pragma once

#include <functional>
#include <vector>

#include "game/core/singleton.h"

namespace quorrel::Ovix::Core {

/// The one way from other threads to the main thread. It is made as soon as the first scene is there, and outlives
/// scenes and the soft restart.
class MainQueueDispatcher : public AutoCreateManager<MainQueueDispatcher> {
public:
    using Action = std::function<void()>;

    static void Initialize();

    /// From any thread: runs the action in the next frame step, after those queued before it. What it throws is
    /// logged. Once the application has quit, the action is dropped. Mind that a `Ref` may only be copied or
    /// destroyed on the main thread.
    static void Dispatch(Action action);

    /// From the main thread: runs the action after that much game time.
    static void DispatchAfter(float delay, Action action);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::vector<Action> _actionsCopy;
};

}  // namespace quorrel::Ovix::Core
