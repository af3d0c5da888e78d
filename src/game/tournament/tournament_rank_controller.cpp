/*
 * Fetches the ranking in two steps and builds one ordered list of rows from the answers. Fetch
 * waits for the top rows before it asks for the player's neighbours, because AddNeighbours counts
 * the rows already stored to decide on a gap. The finished list is then copied to the tournament
 * manager, while Rows lends out pointers into the controller's own list.
 */
#include "game/tournament/tournament_rank_controller.h"

#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_manager.h"

namespace quorrel::Game::Tournament {
namespace {

const engine::Registered<TournamentRankController> registered;

/// A player ranked up to this sees the whole top; one further down sees its first rows only.
constexpr int TopRank = 10;
constexpr size_t FarTopRows = 3;

const engine::Json::Array& RowsOf(const engine::Json* rows) {
    // The shared empty array gives callers a reference that stays valid, so null or a value of
    // another kind simply loops over nothing.
    static const engine::Json::Array none;
    return rows && rows->IsArray() ? rows->AsArray() : none;
}

}  // namespace

void TournamentRankController::Describe(engine::Type<TournamentRankController>& type) {
    type.Base<Clans::ClanRankController>();
}

std::string TournamentRankController::RankingType() const {
    return GetClansInteractor() ? Clans::ClansClient::GetTournamentType() : "tournament";
}

void TournamentRankController::Log(const std::string& message) {
    engine::Log::Info("[TournamentRankController]{}", message);
}

engine::RoutineHandle TournamentRankController::FetchPlayerRank() {
    return Start(Fetch());
}

void TournamentRankController::Store(const std::string& key, std::optional<TournamentRankData> row) {
    // The vector's order is the display order, so a known key has its value replaced in place and
    // a new one goes to the end.
    for (auto& [stored, value] : _rankData) {
        if (stored == key) {
            value = std::move(row);
            return;
        }
    }
    _rankData.emplace_back(key, std::move(row));
}

void TournamentRankController::AddTop(const engine::Json* rows, int rank) {
    const engine::Json::Array& list = RowsOf(rows);
    // A negative rank counts as far down, as 11 does; 0 to 10 lets the whole list through.
    const bool nearTop = rank >= 0 && rank <= TopRank;
    // The limit counts positions in the answer, so an unreadable row among the first three still
    // uses up one of them.
    for (size_t i = 0; i < list.size() && (nearTop || i < FarTopRows); ++i) {
        std::optional<TournamentRankData> read = TournamentRankData::FromJson(list[i]);
        if (!read) {
            continue;
        }
        const std::string key = std::to_string(read->Position());
        // Players who share a rank share a key: of two rows at rank 2, the first is kept.
        const bool known = std::ranges::any_of(_rankData, [&key](const auto& entry) { return entry.first == key; });
        if (!known) {
            _rankData.emplace_back(key, std::move(read));
        }
    }
}

void TournamentRankController::AddNeighbours(const engine::Json* rows) {
    bool first = true;
    for (const engine::Json& row : RowsOf(rows)) {
        std::optional<TournamentRankData> read = TournamentRankData::FromJson(row);
        if (!read) {
            continue;
        }
        // This is the next rank when the stored rows run from 1 without holes: after ranks 1 to 3
        // it is 4.
        const int following = static_cast<int>(_rankData.size()) + 1;
        if (first && read->Position() != following) {
            // The gap is stored under that next rank, so a neighbour of the same rank fills it.
            // After top ranks 1 to 3, neighbours 50 and 51 leave the gap in place, while
            // neighbours 2 to 5 overwrite 2 and 3, put 4 into the gap and append 5.
            Store(std::to_string(following), std::nullopt);
        }
        first = false;
        // The position is read before the row moves into the store.
        const std::string key = std::to_string(read->Position());
        Store(key, std::move(read));
    }
}

std::vector<const IRankingInfo*> TournamentRankController::Rows() const {
    std::vector<const IRankingInfo*> rows;
    for (const auto& [key, row] : _rankData) {
        // The pointers lead into _rankData, so they must not be used after a later store or fetch
        // changes it.
        rows.push_back(row ? &*row : nullptr);
    }
    return rows;
}

engine::Routine TournamentRankController::Fetch() {
    Log("FetchRank");
    _rankData.clear();
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    if (!manager) {
        co_return;
    }
    const std::string id = manager->Player().Id.value_or("");

    // The answers may come after the screen has gone: they reach the controller only while it is there.
    const engine::Ref<TournamentRankController> self = this;
    Log("GetTop");
    // The flag is shared because the callback may run after this routine's frame has gone. It is
    // set on failure too, or the wait below would not end.
    const auto topDone = std::make_shared<bool>(false);
    manager->Client().GetTop(id, [self, topDone](bool success, const engine::Json* rows, int rank, int, int) {
        if (success && self) {
            self->AddTop(rows, rank);
        }
        *topDone = true;
    });
    co_await engine::While([topDone] { return !*topDone; });

    Log("GetRank");
    const auto rankDone = std::make_shared<bool>(false);
    manager->Client().GetRank(id, [self, manager, rankDone](bool success, const engine::Json* rows, int rank, int prize,
                                                            int nextScore, bool exists) {
        *rankDone = true;
        if (!self || !manager) {
            return;
        }
        // Clearing Registered makes the manager's next sync with pending points register the
        // player before it sends them. A failed answer for a player who does exist still records
        // the rank, tier and points it came with, but adds no rows.
        if (!success && !exists) {
            manager->Player().Registered = false;
        } else {
            manager->Player().Rank = rank;
            self->_currentRewardTier = prize;
            self->_pointsForNextReward = nextScore;
            if (success) {
                self->AddNeighbours(rows);
                manager->Player().Rank = rank;
            }
        }
    });
    co_await engine::While([rankDone] { return !*rankDone; });

    // The manager gets its own copies, with null for the gap, so they do not depend on this
    // controller's list. This also runs after failed answers, and the cache then holds whatever
    // was stored, possibly nothing.
    manager->CachedRankDatas.clear();
    for (const auto& [key, row] : _rankData) {
        manager->CachedRankDatas.push_back(row ? std::make_shared<TournamentRankData>(*row) : nullptr);
    }
}

}  // namespace quorrel::Game::Tournament
