#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace quorrel::Ovix::Modules {

enum class MatchmakingState : int32_t {
    NotRunning = 0,
    Running = 1,
    Connected = 2,
    Canceled = 3,
    WaitingForMatch = 4,
    Done = 5,
    SendingMatchResult = 6,
    OnSendMatchDone = 7,
};

using Handler = std::function<void()>;

/// Turns what a socket's threads report into ordered state changes whose handlers run on the main thread.
/// Any thread may ask for a state; the owner's frame step applies them in order. Owned by its socket's component.
/// A handler that throws ends that frame's run; the states still queued wait for the next one.
class MatchMakingStateMachine {
public:
    /// Any thread.
    void Transition(MatchmakingState state);
    void Run() { Transition(MatchmakingState::Running); }
    void Stop() { Transition(MatchmakingState::NotRunning); }

    /// Main thread, as the rest.
    void AddHandler(MatchmakingState state, Handler handler);
    void RemoveAllHandlers();
    /// Applies every queued state, those that its handlers ask for included.
    void DoUpdate();
    MatchmakingState CurrentState() const { return _currentState; }

private:
    std::mutex _syncLock;
    std::deque<MatchmakingState> _pendingTransitions;
    std::map<MatchmakingState, std::vector<Handler>> _handlers;
    MatchmakingState _currentState = MatchmakingState::NotRunning;
};

}  // namespace quorrel::Ovix::Modules
