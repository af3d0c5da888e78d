/*
 * Checks how queued matchmaking states are applied: transitions wait for `DoUpdate`, which takes
 * them in order, makes each one the current state and then calls its handlers. States that a
 * handler asks for join the back of the same queue.
 */
#include "game/pvp/match/matchmaking_state_machine.h"

#include <gtest/gtest.h>

namespace quorrel::Ovix::Modules {
namespace {

TEST(MatchMakingStateMachine, AppliesQueuedStatesInOrderWithThoseItsHandlersAsk) {
    MatchMakingStateMachine machine;
    std::vector<std::string> ran;
    // Each "done" queues its reset behind the states still waiting, so the order is done, done,
    // reset, reset: nothing runs nested, and equal states are not merged.
    machine.AddHandler(MatchmakingState::Done, [&] {
        ran.push_back("done");
        machine.Transition(MatchmakingState::NotRunning);
    });
    machine.AddHandler(MatchmakingState::NotRunning, [&] { ran.push_back("reset"); });
    machine.Transition(MatchmakingState::Done);
    machine.Transition(MatchmakingState::Done);
    machine.Transition(MatchmakingState::Connected);  // no handlers, but it still becomes the state
    machine.DoUpdate();
    EXPECT_EQ(ran, (std::vector<std::string>{"done", "done", "reset", "reset"}));
    EXPECT_EQ(machine.CurrentState(), MatchmakingState::NotRunning);

    machine.RemoveAllHandlers();
    machine.Run();
    machine.DoUpdate();
    EXPECT_EQ(machine.CurrentState(), MatchmakingState::Running);
    EXPECT_EQ(ran.size(), 4u);
}

TEST(MatchMakingStateMachine, LeavesTheRestQueuedWhenAHandlerThrows) {
    MatchMakingStateMachine machine;
    machine.AddHandler(MatchmakingState::Running, [] { throw std::runtime_error("broken"); });
    machine.Run();
    machine.Transition(MatchmakingState::Done);
    EXPECT_THROW(machine.DoUpdate(), std::runtime_error);
    EXPECT_EQ(machine.CurrentState(), MatchmakingState::Running);
    // The failed state has already left the queue; were it still there, this call would throw
    // again.
    machine.DoUpdate();
    EXPECT_EQ(machine.CurrentState(), MatchmakingState::Done);
}

}  // namespace
}  // namespace quorrel::Ovix::Modules
