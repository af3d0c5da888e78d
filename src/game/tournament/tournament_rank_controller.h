#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/clans/clan_rank_controller.h"
#include "game/tournament/tournament_rank_data.h"

namespace quorrel {
class TournamentManager;
}

namespace quorrel::Game::Tournament {

/// The week's ranking as the tournament screen shows it: the top rows, then the player's neighbours after a gap where
/// they do not meet. Far down the ranking only the first three top rows are kept. On the way it records the player's
/// rank, the rank reward tier he earns and the points he still needs for the next one, and leaves the rows with the
/// tournament manager, which places the player by them between syncs. A scene component beside the tournament screen;
/// with the clans interactor handed over, the clan ranking it reads is the tournament's.
class TournamentRankController : public Clans::ClanRankController {
public:
    static void Describe(engine::Type<TournamentRankController>& type);

    /// Rows by rank, in the order they were first stored; an empty row is the gap.
    using RankRows = std::vector<std::pair<std::string, std::optional<TournamentRankData>>>;

    /// The fetch, which a routine can wait on. A failed answer leaves the tiers at -1 and adds no rows; a player whom
    /// the service does not know is marked unregistered, so that the manager registers him again.
    engine::RoutineHandle FetchPlayerRank();

    std::string RankingType() const override;

    const RankRows& RankData() const { return _rankData; }
    /// The rows in order, with the gap as none.
    std::vector<const IRankingInfo*> Rows() const;
    int CurrentRewardTier() const { return _currentRewardTier; }
    int PointsForNextReward() const { return _pointsForNextReward; }

    /// Stores a row under its rank, keeping the place of one stored before.
    void Store(const std::string& key, std::optional<TournamentRankData> row);
    /// The top answer's rows: the first three only for a player ranked below the tenth, and the first row of a rank
    /// wins.
    void AddTop(const engine::Json* rows, int rank);
    /// The neighbours' rows, after a gap when the first does not follow the rows already stored.
    void AddNeighbours(const engine::Json* rows);

private:
    engine::Routine Fetch();
    static void Log(const std::string& message);

    RankRows _rankData;
    int _currentRewardTier = 0;
    int _pointsForNextReward = 0;
};

}  // namespace quorrel::Game::Tournament
