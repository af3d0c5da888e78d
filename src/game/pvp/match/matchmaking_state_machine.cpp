/*
 * Queues requested states under a lock and applies them one by one in DoUpdate, so handlers run on
 * the thread that calls it, in request order.
 */
#include "game/pvp/match/matchmaking_state_machine.h"

namespace quorrel::Ovix::Modules {

void MatchMakingStateMachine::Transition(MatchmakingState state) {
    const std::scoped_lock lock(_syncLock);
    _pendingTransitions.push_back(state);
}

void MatchMakingStateMachine::AddHandler(MatchmakingState state, Handler handler) {
    _handlers[state].push_back(std::move(handler));
}

void MatchMakingStateMachine::RemoveAllHandlers() {
    _handlers = {};
}

void MatchMakingStateMachine::DoUpdate() {
    while (true) {
        MatchmakingState next;
        {
            // Held for the pop alone: a handler may call Transition, which takes this same
            // non-recursive mutex and would deadlock if the lock lasted through the handlers.
            const std::scoped_lock lock(_syncLock);
            if (_pendingTransitions.empty()) {
                return;
            }
            next = _pendingTransitions.front();
            _pendingTransitions.pop_front();
        }
        _currentState = next;
        const auto found = _handlers.find(next);
        if (found == _handlers.end()) {
            continue;
        }
        // A handler may add handlers, or remove them all, while the list runs.
        const std::vector<Handler> handlers = found->second;
        for (const Handler& handler : handlers) {
            handler();
        }
    }
}

}  // namespace quorrel::Ovix::Modules
