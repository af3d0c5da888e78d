#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/clans/clan_rank_controller.h"
#include "game/pvp/meta/ranking/ranking_info.h"

namespace quorrel::Game::Multiplayer {

class MultiplayerManager;

/// One row of the arena's ranking: a player's name, points, rank and the reward tier the rank earns.
class PvpRankData final : public IRankingInfo {
public:
    PvpRankData(std::string name, int score, int rankPosition, int rewardIndex, ClanEmblem emblem = ClanEmblem::None,
                engine::Ref<FlagData> flag = {});
    /// From a row of the service's answer. None without a whole "rank" and "score" and a "name".
    static std::optional<PvpRankData> FromJson(const engine::Json& row);

    int PvpScore() const override { return _score; }
    int WorldOpsScore() const override { return 0; }
    int Rank() const override { return _rankPosition; }
    int RewardIndex() const override { return _rewardIndex; }
    std::string Name() const override { return _rankName; }
    ClanEmblem Emblem() const override { return _clanEmblem; }
    engine::Ref<FlagData> CountryFlag() const override { return _countryFlag; }
    int Score() const { return _score; }

private:
    std::string _rankName;
    int _score = 0;
    int _rankPosition = 0;
    int _rewardIndex = -1;
    ClanEmblem _clanEmblem = ClanEmblem::None;
    engine::Ref<FlagData> _countryFlag;
};

/// The rows of the arena's ranking, in display order, by their rank as text. An empty entry is the gap between the
/// top rows and the player's neighbourhood. A row stored again under a rank keeps its place.
class RankRows {
public:
    void Clear() { _rows.clear(); }
    void Store(const std::string& key, std::optional<PvpRankData> row);
    const std::optional<PvpRankData>* Find(const std::string& key) const;
    int Count() const { return static_cast<int>(_rows.size()); }
    const std::vector<std::pair<std::string, std::optional<PvpRankData>>>& Entries() const { return _rows; }
    /// For the log: each rank's name and points, the gap as nothing.
    engine::Json ToJson() const;

private:
    std::vector<std::pair<std::string, std::optional<PvpRankData>>> _rows;
};

/// Fetches what the arena screen shows of the ranking: the top, then the player's neighbours, merged with a gap
/// between them. On the way it records the player's rank on the hub, the tier the player earns, the points missing to
/// the next, and the player's points from the player's own row. A scene component beside the arena screen.
///
/// A row that lacks its rank, name or points is skipped; a failed answer adds no rows. With the clans interactor handed
/// over, the clan ranking it reads is the arena's.
class MultiplayerRankController : public Clans::ClanRankController {
public:
    static void Describe(engine::Type<MultiplayerRankController>& type);

    engine::Event<const RankRows&> OnRankListFetchFinished;

    /// The fetch, which a routine can wait on.
    engine::RoutineHandle FetchPlayersRank();
    const RankRows& ListRank() const { return _listRank; }
    int CurrentRewardTier() const { return _currentRewardTier; }
    int PointsForNextReward() const { return _pointsForNextReward; }
    static engine::Ref<MultiplayerManager> Manager();
    std::string RankingType() const override;

    static constexpr int WholeTopUntilRank = 10;
    static constexpr int TopRowsOtherwise = 3;

private:
    engine::Routine Fetch();
    engine::Routine Top();
    engine::Routine Neighbours();
    void Log(const std::string& message) const;

    RankRows _listRank;
    int _currentRewardTier = 0;
    int _pointsForNextReward = 0;
};

}  // namespace quorrel::Game::Multiplayer
