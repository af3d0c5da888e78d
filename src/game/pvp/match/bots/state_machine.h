#pragma once

#include <functional>
#include <map>
#include <string>

namespace quorrel {

/// States by name, each with the action that entering it runs.
class StateMachine {
public:
    const std::string& CurrentState() const { return _currentState; }
    const std::string& PreviousState() const { return _previousState; }
    /// A second action for a name is ignored.
    void AddTransition(const std::string& state, std::function<void()> action);
    void RemoveTransition(const std::string& state) { _transitionActions.erase(state); }
    /// Entering the current state again runs its action again. An unknown name is logged, and changes nothing.
    void Transition(const std::string& state);

private:
    std::string _currentState;
    std::string _previousState;
    std::map<std::string, std::function<void()>> _transitionActions;
};

}  // namespace quorrel
