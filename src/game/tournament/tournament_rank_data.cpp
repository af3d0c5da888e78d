/*
 * Turns one JSON row of the ranking into a row object, or into nothing when a required field is
 * missing, and looks up the score tier through the tournament manager.
 */
#include "game/tournament/tournament_rank_data.h"

#include <algorithm>
#include <cmath>

#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_rewards.h"

namespace quorrel::Game::Tournament {

std::optional<TournamentRankData> TournamentRankData::FromJson(const engine::Json& row) {
    constexpr int Missing = -1;
    if (!row.IsObject() || !row.Find("name")) {
        return std::nullopt;
    }
    const int rank = TournamentClient::ReadInt(row, "rank", Missing);
    const int score = TournamentClient::ReadInt(row, "score", Missing);
    // The marker is an ordinary number, so a row that really states -1 is dropped as well.
    if (rank == Missing || score == Missing) {
        return std::nullopt;
    }
    const engine::Json& reward = row["reward"];
    // Fractions are cut toward zero: 2.9 gives 2, and -1.5 gives 0 after the lower bound.
    const int rewardIndex = reward.IsNumber() ? std::max(0, static_cast<int>(std::trunc(reward.AsNumber()))) : 0;
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    const int tier = manager ? manager->RewardRepository().GetTierForScore(score) : 0;
    return TournamentRankData(VantorUtils::PlainText(row["name"]), rank, score, tier, rewardIndex);
}

}  // namespace quorrel::Game::Tournament
