/*
 * Runs the squad side of the tournament screen as routines that wait on server answers.
 * CheckClanRewards syncs the prize of the current tournament, shows it in the reward popup and
 * collects it only after the player has pressed for it. LoadClanRanking fetches the squad ranking
 * and hands rewards, rows and the player's own squad to the rank view. Both get their interactor
 * from the rank controller and manage without one. OnPullToUpdate reloads whichever of the two
 * rankings is on view.
 */
#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/pvp/meta/ranking/ranking_reward.h"
#include "game/tournament/menus/tournament_controller.h"
#include "game/tournament/menus/tournament_rank_view.h"
#include "game/tournament/menus/tournament_window.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_rank_controller.h"
#include "game/tournament/tournament_rank_data.h"
#include "game/tournament/tournament_reward_view.h"
#include "game/tournament/tournament_rewards.h"
#include "game/ui/dialogs/loading_popup.h"

namespace quorrel::Menu {
namespace {

/// The clan list has no tier to aim at next.
constexpr int NoNextTier = -100;

}  // namespace

Game::Clans::ClansInteractor* TournamentController::ClansInteractor() const {
    return _rankController ? _rankController->GetClansInteractor() : nullptr;
}

engine::Routine TournamentController::CheckClanRewards() {
    _hasClanRewards = false;
    const engine::Ref<Game::Clans::ClansInteractor> clans = ClansInteractor();
    if (!clans || !Game::Clans::ClansInteractor::ClansEnabled()) {
        co_return;
    }
    engine::Log::Info("CheckClanRewards");
    // Empty means no answer yet, while false is an answer that the sync failed, so the wait below
    // ends in both cases. A plain bool could not tell the two apart.
    std::optional<bool> synced;
    clans->SyncCurrentTournamentPrize([&synced](bool success, bool, int) { synced = success; });
    co_await engine::While([&synced] { return !synced; });
    _hasClanRewards = *synced && clans && clans->CurrentRewardTournament();
    if (!_hasClanRewards) {
        co_return;
    }
    const engine::Ref<RankingReward> reward = clans->CurrentRewardTournament();
    bool collect = false;
    _popupReward->Show(
        reward->Diamonds(), reward->Coins(), reward->Position(), 0, reward->Weapon().Pointer(),
        [&collect] { collect = true; }, reward->UseThumbAsView(), Menu::RankRewardsPopup::Placed::Squad);
    // The wait on the next line ends as soon as it finds the popup inactive, so a frame passes
    // before the first look.
    co_await engine::NextFrame();
    co_await engine::While([popup = _popupReward] { return popup && popup->Owner().IsActive(); });
    // Closing the popup without pressing collect ends here with _hasClanRewards still true. The
    // same holds when the payment fails further down: only a paid prize clears the flag.
    if (!collect || !clans) {
        co_return;
    }
    _popupLoading->Show(false, false);
    std::optional<bool> paid;
    clans->CollectCurrentTournamentPrize([&paid](bool success) { paid = success; });
    co_await engine::While([&paid] { return !paid; });
    _popupLoading->Dismiss();
    if (*paid) {
        _hasClanRewards = false;
        _popupReward->Dismiss();
    }
}

void TournamentController::OnPressClanRankingView() {
    _viewTournament->ShowClanRankingView();
    // A load still running under _ranking is stopped first, or it would go on filling the list
    // beside the new one.
    _ranking.Stop();
    _ranking = Start(LoadClanRanking());
}

void TournamentController::OnPullToUpdate() {
    if (_viewTournament->IsClanView()) {
        OnPressClanRankingView();
    } else {
        OnPressTournamentRewardByPosition();
    }
}

engine::Routine TournamentController::LoadClanRanking() {
    const engine::Ref<Game::Clans::ClansInteractor> clans = ClansInteractor();
    _viewTournament->DisableTabs();
    _rankView->ClearList();
    _rankView->ShowLoadingItem();
    _isLoadingRanking = true;
    const bool inClan = clans && clans->PlayerClanInfo();
    _rankView->SetJoinClanEnabled(!inClan);
    // Without a squad nothing is fetched. The tab, the loading flag and the loading item are put
    // back here, since this exit skips the same steps at the end of the routine.
    if (!inClan) {
        _viewTournament->SetClanRankingTabEnabled();
        _isLoadingRanking = false;
        _rankView->RemoveLoadingItem();
        co_return;
    }
    std::vector<engine::Ref<TournamentReward>> rewards = App::TournamentManager()->RewardRepository().ClanRewards();
    co_await _rankController->FetchClanRanking();
    // The view gets plain pointers to rows it does not own. A rank without a row still adds a null
    // entry, so the list keeps one entry for each rank.
    std::vector<const IRankingInfo*> rows;
    for (const auto& [rank, row] : _rankController->ClanListRank()) {
        rows.push_back(row ? &*row : nullptr);
    }
    const int rank = _rankController->ClanRank();
    // The squad is looked up again because the fetch has let time pass since inClan was read. If
    // it is gone by now, the name and the flag stay empty.
    const std::string name = clans && clans->PlayerClanInfo() ? clans->PlayerClanInfo()->Name() : std::string();
    const engine::Ref<FlagData> flag =
        clans && clans->PlayerClanInfo() ? clans->PlayerClanInfo()->CountryFlag() : engine::Ref<FlagData>();
    const Game::Tournament::TournamentRankData own(name, rank, 0, 0, 0, {}, flag);
    // Reward tiers are marked by index, so rank 3 marks the reward at index 2, and a rank below 1
    // gives a negative index that marks none. NoNextTier matches no index either, and differs from
    // the -2 that PopulateRewardList treats specially.
    co_await _rankView->PopulateRewardList(std::move(rewards), std::move(rows), own, rank - 1, NoNextTier, 0);
    _isLoadingRanking = false;
    _rankView->RemoveLoadingItem();
    _viewTournament->SetClanRankingTabEnabled();
}

}  // namespace quorrel::Menu
