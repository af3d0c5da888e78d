#include "game/pvp/match/bots/state_machine.h"

#include "engine/base/log.h"

namespace quorrel {

void StateMachine::AddTransition(const std::string& state, std::function<void()> action) {
    _transitionActions.emplace(state, std::move(action));
}

void StateMachine::Transition(const std::string& state) {
    const auto found = _transitionActions.find(state);
    if (found == _transitionActions.end()) {
        engine::Log::Warning("Tried to transition to a not-existing state");
        return;
    }
    _previousState = std::exchange(_currentState, state);
    // The action may change the machine again, so it runs from a copy.
    const std::function<void()> action = found->second;
    if (action) {
        action();
    }
}

}  // namespace quorrel
