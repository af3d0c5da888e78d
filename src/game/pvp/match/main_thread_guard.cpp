/*
 * Queues an action with its own share of the alive flag, which stays readable after the guard is
 * destroyed.
 */
#include "game/pvp/match/main_thread_guard.h"

#include "game/core/main_queue_dispatcher.h"

namespace quorrel {

void MainThreadGuard::Handle::Dispatch(std::function<void()> action) const {
    Ovix::Core::MainQueueDispatcher::Dispatch([alive = _alive, action = std::move(action)] {
        if (*alive) {
            action();
        }
    });
}

}  // namespace quorrel
