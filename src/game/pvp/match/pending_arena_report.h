#pragma once

#include "engine/scene/component.h"
#include "game/persistence/profile/profile.h"

namespace quorrel::Game::Multiplayer {

struct MatchEndResult;
class MatchSocketHandler;

/// Sends again the report of a simulated arena match that a stopped game left without its result, and pays the match
/// when the ranking answers it: the ranking counts a match once however often it hears it, so the pay follows its
/// count. An answer that refuses the report drops the pay, as at the match's end; none within the socket's wait leaves
/// it for the next start. On an object of its own, kept across scenes, with the result socket that it opens.
class PendingArenaReport : public engine::Component {
public:
    /// Starts one if the player's save holds such a report and none is under way.
    static void SendIfPending();

private:
    void OnCreate() override;
    void OnAnswer(MatchEndResult& result);
    void End();

    User::ArenaReport _report;
    int _tokens = 0;
    int _rank = 0;
    engine::Ref<MatchSocketHandler> _socket;
};

}  // namespace quorrel::Game::Multiplayer
