/*
 * Gathers the ranking around the player's clan in two requests, which a routine runs one after the
 * other: the top first, then the neighbours. Both answers merge into one list keyed by rank, and
 * the finish event hands that list out. The order matters, because the gap before the neighbours
 * is worked out from the rows stored so far.
 */
#include "game/clans/clan_rank_controller.h"

#include <memory>

#include "engine/scene/type.h"
#include "game/clans/clans_interactor.h"

namespace quorrel::Game::Clans {
namespace {

const engine::Registered<ClanRankController> registered;

/// What a ranking callback hands over, once it has.
struct ClanAnswer {
    bool arrived = false;
    bool success = false;
    std::vector<ClanRankInfo> rows;
    int rank = -1;
};

}  // namespace

void ClanRankController::Describe(engine::Type<ClanRankController>&) {}

ClansInteractor* ClanRankController::GetClansInteractor() const {
    return _clansInteractor ? _clansInteractor.Pointer() : nullptr;
}

void ClanRankController::SetClansInteractor(ClansInteractor* interactor) {
    _clansInteractor = interactor;
}

engine::RoutineHandle ClanRankController::FetchClanRanking() {
    return Start(FetchClan());
}

engine::Routine ClanRankController::FetchClan() {
    _listClanRank.clear();
    co_await Start(ClanStep(true));
    co_await Start(ClanStep(false));
    OnClanRankListFetchFinished(_listClanRank);
}

engine::Routine ClanRankController::ClanStep(bool top) {
    if (!_clansInteractor || !_clansInteractor->Client()) {
        co_return;
    }
    const std::string clanId = _clansInteractor->ClanPlayer().Clan().Id();
    if (clanId.empty()) {
        co_return;
    }
    // Shared, so that the callback still has somewhere to write if the answer outlives this
    // routine. `arrived` is apart from `success`, so a failed answer also ends the wait.
    const auto answer = std::make_shared<ClanAnswer>();
    const auto done = [answer](bool success, const std::vector<ClanRankInfo>& rows, int rank) {
        *answer = {true, success, rows, rank};
    };
    if (top) {
        _clansInteractor->Client()->GetTop(clanId, RankingType(), done);
    } else {
        _clansInteractor->Client()->GetRank(clanId, RankingType(), done);
    }
    co_await engine::Until([answer] { return answer->arrived; });
    if (!answer->success) {
        co_return;
    }
    if (top) {
        AddClanTop(answer->rows, answer->rank);
    } else {
        AddClanNeighbours(answer->rows, answer->rank);
    }
}

void ClanRankController::StoreClan(int rank, std::optional<ClanRankInfo> row) {
    // Replacing in place shows a clan found in both answers once, and lets a row fill a gap stored
    // under its rank.
    for (auto& [stored, value] : _listClanRank) {
        if (stored == rank) {
            value = std::move(row);
            return;
        }
    }
    _listClanRank.emplace_back(rank, std::move(row));
}

void ClanRankController::AddClanTop(const std::vector<ClanRankInfo>& rows, int rank) {
    _clanRank = rank;
    // Rank 10 keeps all the rows; rank 11, or -1 for an unknown rank, keeps three.
    const bool wholeTop = rank >= 0 && rank <= WholeClanTopUntilRank;
    for (size_t i = 0; i < rows.size() && (wholeTop || i < ClanTopRowsOtherwise); ++i) {
        StoreClan(rows[i].Rank(), rows[i]);
    }
}

void ClanRankController::AddClanNeighbours(const std::vector<ClanRankInfo>& rows, int rank) {
    _clanRank = rank;
    for (size_t i = 0; i < rows.size(); ++i) {
        // With three rows stored this is 4: a first neighbour at 24 puts an empty row under 4, one
        // at 4 puts none.
        const int next = static_cast<int>(_listClanRank.size()) + 1;
        if (i == 0 && rows[i].Rank() != next) {
            StoreClan(next, std::nullopt);
        }
        StoreClan(rows[i].Rank(), rows[i]);
    }
}

}  // namespace quorrel::Game::Clans
