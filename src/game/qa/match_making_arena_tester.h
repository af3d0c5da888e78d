#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace quorrel::Ovix::Modules {
class MatchmakerArena;
}

namespace quorrel::Game::Multiplayer {

/// Test players for the online arena's real matchmaking queue, so that a developer's search has someone to meet.
/// Each one searches as a player of its own over its own socket; a match it finds is taken and forgotten, and it can
/// search again. Lives on an object of its own that outlasts scene changes.
class MatchMakingArenaTester : public engine::Component {
public:
    static constexpr int MaxTestPlayers = 7;
    static constexpr float GiveUpIntervalSeconds = 0.5f;  // real time

    static void Describe(engine::Type<MatchMakingArenaTester>& type);

    /// The queue's address, to which a test player's id is added; the arena's own unless set.
    std::string matchmakingApiUri;

    /// The one tester, made on first use.
    static engine::Ref<MatchMakingArenaTester> Instance();

    /// Joins each test player that is not searching into the queue.
    void RegisterTestPlayersInMatchMaking();
    /// Up to `botsCount` searching test players leave the queue, one every half second; a running batch stops first.
    void MakeBotsGiveupMatchMaking(int botsCount);

    /// How many test players there are, 1 to `MaxTestPlayers`. Each beyond the first can meet another test player
    /// instead of the developer, since the queue matches whoever waits.
    void SetTestPlayersCount(int count);
    int TestPlayersCount() const { return _testPlayersCount; }
    /// How many test players are in the queue or on their way into it.
    int SearchingCount() const;
    static std::string TestPlayerId(int index);

private:
    engine::Routine GiveUp(int botsCount);
    engine::Ref<Ovix::Modules::MatchmakerArena> TestPlayer(int index);

    int _testPlayersCount = 1;
    std::vector<engine::Ref<Ovix::Modules::MatchmakerArena>> _players;
    engine::RoutineHandle _giveUp;
};

}  // namespace quorrel::Game::Multiplayer
