/*
 * Builds the arena's ranking list from two requests to the client, made one after the other. Fetch
 * empties the list, waits for Top to store the leading rows, then for Neighbours to merge in the
 * rows around the player, and raises OnRankListFetchFinished. That order matters, because
 * Neighbours compares its first rank with the number of rows stored so far to decide on a gap. The
 * client answers through callbacks, which fill a ListAnswer that the waiting routine watches.
 */
#include "game/pvp/meta/ranking/multiplayer_rank_controller.h"

#include <memory>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dictionaries.h"
#include "game/pvp/meta/multiplayer_manager.h"

namespace quorrel::Game::Multiplayer {
namespace {

const engine::Registered<MultiplayerRankController> registered;

/// What a list's callback hands over, once it has.
struct ListAnswer {
    // Set in the same assignment as the other values, so a routine that sees it true can read them
    // all.
    bool arrived = false;
    bool success = false;
    engine::Json rows;
    int rank = -1;
    int prize = -1;
    int next = -1;
};

std::optional<int> Whole(const engine::Json& row, std::string_view key) {
    return engine::TryParseInt(VantorUtils::PlainText(row[key]));
}

// Returns a reference, so the empty case needs an array that outlives the call. An answer that is
// not an array reads as no rows.
const engine::Json::Array& RowsOf(const engine::Json& rows) {
    static const engine::Json::Array none;
    return rows.IsArray() ? rows.AsArray() : none;
}

}  // namespace

PvpRankData::PvpRankData(std::string name, int score, int rankPosition, int rewardIndex, ClanEmblem emblem,
                         engine::Ref<FlagData> flag)
    : _rankName(std::move(name)),
      _score(score),
      _rankPosition(rankPosition),
      _rewardIndex(rewardIndex),
      _clanEmblem(emblem),
      _countryFlag(std::move(flag)) {}

std::optional<PvpRankData> PvpRankData::FromJson(const engine::Json& row) {
    const std::optional<int> rank = Whole(row, "rank");
    const std::optional<int> score = Whole(row, "score");
    const engine::Json& name = row["name"];
    // Rank and score must both parse, since the rank becomes the row's key and the score may
    // become the player's own.
    if (!rank || !score || name.IsNull() || name.IsArray() || name.IsObject()) {
        return std::nullopt;
    }
    const engine::Json& country = row["country_code"];
    // Stays empty when there is no manager; with one, a missing or empty country code gets the
    // default flag.
    engine::Ref<FlagData> flag;
    if (const engine::Ref<MultiplayerManager> manager = MultiplayerRankController::Manager()) {
        flag = country.IsString() && !country.AsString().empty() ? manager->GetFlagByCountryCode(country.AsString())
                                                                 : manager->DefaultFlag();
    }
    return PvpRankData(VantorUtils::PlainText(name), *score, *rank, Whole(row, "reward").value_or(-1), ClanEmblem::None,
                       flag);
}

// Searches the vector from the front because its order is the display order; a map sorted by these
// text keys would put "10" before "2".
void RankRows::Store(const std::string& key, std::optional<PvpRankData> row) {
    for (auto& [stored, value] : _rows) {
        if (stored == key) {
            value = std::move(row);
            return;
        }
    }
    _rows.emplace_back(key, std::move(row));
}

engine::Json RankRows::ToJson() const {
    engine::Json object = engine::Json::Object{};
    for (const auto& [key, row] : _rows) {
        object.Set(key, row ? fmt::format("{} {}", row->Name(), row->Score()) : "");
    }
    return object;
}

// Null means that nothing is stored under the key, while a pointer to an empty optional means a
// gap, so callers test both. The pointer holds until the next Store or Clear.
const std::optional<PvpRankData>* RankRows::Find(const std::string& key) const {
    for (const auto& [stored, value] : _rows) {
        if (stored == key) {
            return &value;
        }
    }
    return nullptr;
}

void MultiplayerRankController::Describe(engine::Type<MultiplayerRankController>& type) {
    type.Base<Clans::ClanRankController>();
}

std::string MultiplayerRankController::RankingType() const {
    return GetClansInteractor() ? Clans::ClansClient::GetArenaType() : "arena";
}

engine::Ref<MultiplayerManager> MultiplayerRankController::Manager() {
    return App::PvpManager();
}

void MultiplayerRankController::Log(const std::string& message) const {
    engine::Log::Info("[MultiplayerRankController]{}", message);
}

engine::RoutineHandle MultiplayerRankController::FetchPlayersRank() {
    return Start(Fetch());
}

engine::Routine MultiplayerRankController::Fetch() {
    _listRank.Clear();
    co_await Start(Top());
    co_await Start(Neighbours());
    // Raised after failed requests too, so a listener hears of the end even when the list is
    // empty.
    OnRankListFetchFinished(_listRank);
}

engine::Routine MultiplayerRankController::Top() {
    Log("GetTop");
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!manager || !manager->Client()) {
        co_return;
    }
    // Shared with the callback, so the answer stays alive for as long as either side needs it.
    const auto answer = std::make_shared<ListAnswer>();
    manager->Client()->GetTop(manager->Player().Id(),
                              [answer](bool success, const engine::Json& rows, int rank, int prize, int next) {
                                  *answer = {true, success, rows, rank, prize, next};
                              });
    co_await engine::Until([answer] { return answer->arrived; });
    if (!answer->success) {
        co_return;
    }
    manager->PlayerRank = answer->rank;
    // Ranks 0 to 10 show the whole top. Rank 11, or a negative one, shows the first three rows,
    // and an unreadable row among those three still uses up its place.
    const bool wholeTop = answer->rank >= 0 && answer->rank <= WholeTopUntilRank;
    const engine::Json::Array& rows = RowsOf(answer->rows);
    for (size_t i = 0; i < rows.size() && (wholeTop || i < TopRowsOtherwise); ++i) {
        if (std::optional<PvpRankData> row = PvpRankData::FromJson(rows[i])) {
            // The rank is read before the row moves into the list.
            const std::string key = std::to_string(row->Rank());
            _listRank.Store(key, std::move(row));
        }
    }
}

engine::Routine MultiplayerRankController::Neighbours() {
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!manager || !manager->Client()) {
        co_return;
    }
    const auto answer = std::make_shared<ListAnswer>();
    manager->Client()->GetRank(manager->Player().Id(),
                               [answer](bool success, const engine::Json& rows, int rank, int prize, int next) {
                                   *answer = {true, success, rows, rank, prize, next};
                               });
    co_await engine::Until([answer] { return answer->arrived; });
    Log("RankData:" + VantorUtils::ToDebugString(_listRank.ToJson()));
    const engine::Json::Array& rows = RowsOf(answer->rows);
    Log(engine::Format("GetRank success:{0} count:{1} rank:{2}", engine::ToText(answer->success), rows.size(),
                       answer->rank));
    manager->PlayerRank = answer->rank;
    // A failed answer leaves the tier and the missing points as the last successful one set them.
    if (answer->success) {
        _currentRewardTier = answer->prize;
        _pointsForNextReward = answer->next;
        bool first = true;
        for (const engine::Json& json : rows) {
            std::optional<PvpRankData> row = PvpRankData::FromJson(json);
            if (!row) {
                continue;
            }
            // With three top rows stored, a first neighbour of rank 24 differs from 4, so a gap
            // goes in under "4"; a first neighbour of rank 4 follows on without one. A later row
            // of rank 4 would take over the gap's place.
            if (first && row->Rank() != _listRank.Count() + 1) {
                _listRank.Store(std::to_string(_listRank.Count() + 1), std::nullopt);
            }
            first = false;
            const std::string key = std::to_string(row->Rank());
            _listRank.Store(key, std::move(row));
        }
    }
    // The player's own row may come from either request. A gap under that rank is passed over, so
    // the score is taken from a real row.
    if (const std::optional<PvpRankData>* own = _listRank.Find(std::to_string(answer->rank)); own && *own) {
        manager->Player().SetPvpScore((*own)->Score());
    }
}

}  // namespace quorrel::Game::Multiplayer
