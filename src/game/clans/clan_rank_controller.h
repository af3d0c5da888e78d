#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/clans/clans_client.h"
#include "game/clans/clans_interactor_dependent.h"

namespace quorrel::Game::Clans {

class ClansInteractor;

/// Fetches the clan ranking around the player's clan: the top, then the clan's neighbours after a gap where the two
/// do not meet, and the clan's own rank. The arena's and the tournament's rank controllers build on it, each naming
/// the ranking it reads; the menus hand it the clans interactor.
///
/// A failed answer adds no rows and keeps the rank; the fetch ends and reports all the same. Without an interactor,
/// or with a player outside any clan, nothing is asked and the rows stay empty.
class ClanRankController : public engine::Component, public IClansInteractorDependent {
public:
    /// Rows by rank, in the order they were first stored; an empty row is the gap.
    using ClanRows = std::vector<std::pair<int, std::optional<ClanRankInfo>>>;

    static void Describe(engine::Type<ClanRankController>& type);

    engine::Event<const ClanRows&> OnClanRankListFetchFinished;

    /// The fetch, which a routine can wait on.
    engine::RoutineHandle FetchClanRanking();

    const ClanRows& ClanListRank() const { return _listClanRank; }
    int ClanRank() const { return _clanRank; }
    ClansInteractor* GetClansInteractor() const;
    void SetClansInteractor(ClansInteractor* interactor) override;
    /// The clan ranking that this controller reads.
    virtual std::string RankingType() const { return "global"; }

    /// Stores a row under its rank, keeping the place of one stored before.
    void StoreClan(int rank, std::optional<ClanRankInfo> row);
    /// The top answer's rows: the first three only for a clan ranked below the tenth.
    void AddClanTop(const std::vector<ClanRankInfo>& rows, int rank);
    /// The neighbours' rows, after a gap when the first does not follow the rows already stored.
    void AddClanNeighbours(const std::vector<ClanRankInfo>& rows, int rank);

    static constexpr int WholeClanTopUntilRank = 10;
    static constexpr int ClanTopRowsOtherwise = 3;

private:
    engine::Routine FetchClan();
    engine::Routine ClanStep(bool top);

    engine::Ref<ClansInteractor> _clansInteractor;
    int _clanRank = -1;
    ClanRows _listClanRank;
};

}  // namespace quorrel::Game::Clans
