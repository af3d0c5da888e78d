/*
 * Runs the clan side of the arena screen: whether the clan tab shows, the clan prize and the clan
 * ranking list. CheckClanRewards asks the clans interactor about a prize and records the answer in
 * _hasClanRewards; TryShowClanRewards reads that flag, so the check has to finish first. The step
 * to run after collecting waits in _onAfterCollect until OnPressCollectClanReward takes it out.
 * The ranking list is separate: ShowClanRewardsView starts FillClanRankView, which fetches the
 * ranks before it builds the rows.
 */
#include <memory>

#include "engine/base/log.h"
#include "game/clans/clans_interactor.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/ranking/multiplayer_rank_controller.h"
#include "game/pvp/meta/ranking/ranking_view.h"
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"
#include "game/pvp/meta/ui/multiplayer_arena_interactor.h"
#include "game/pvp/meta/ui/multiplayer_window.h"
#include "game/pvp/meta/ui/pvp_reward_popup.h"

namespace quorrel::Menu {

using Game::Clans::ClanRankInfo;

Game::Clans::ClansInteractor* MultiplayerArenaInteractor::ClansInteractor() const {
    return _multiplayerRankController ? _multiplayerRankController->GetClansInteractor() : nullptr;
}

void MultiplayerArenaInteractor::UpdateClanTab() {
    _pvpWindow->SetClanTabEnabled(ClansInteractor() && Game::Clans::ClansInteractor::ClansEnabled());
}

void MultiplayerArenaInteractor::SetClanEnabled(bool enabled) {
    _pvpWindow->SetClanTabEnabled(enabled);
}

engine::Routine MultiplayerArenaInteractor::CheckClanRewards() {
    Game::Clans::ClansInteractor* clans = ClansInteractor();
    if (!clans || !Game::Clans::ClansInteractor::ClansEnabled()) {
        co_return;
    }
    Log("CheckClanRewards");
    const engine::Ref<Game::Clans::ClansInteractor> interactor = clans;
    const auto done = std::make_shared<bool>(false);
    // The routine and the callback share ownership of the flag, so it stays alive as long as
    // either needs it. It is set on failure too, otherwise the wait below would not end.
    clans->SyncCurrentArenaPrize([this, interactor, done](bool success, bool, int) {
        _hasClanRewards = success && interactor && interactor->CurrentRewardPvp();
        *done = true;
    });
    co_await engine::Until([done] { return *done; });
}

void MultiplayerArenaInteractor::TryShowClanRewards(std::function<void()> onFinish) {
    Game::Clans::ClansInteractor* clans = ClansInteractor();
    // The prize is looked up again because the flag only tells what the last check found.
    if (!_hasClanRewards || !clans || !clans->CurrentRewardPvp()) {
        onFinish();
        return;
    }
    _onAfterCollect = std::move(onFinish);
    PresentCollectPopup(clans->CurrentRewardPvp(), [this] { OnPressCollectClanReward(); }, true);
}

void MultiplayerArenaInteractor::OnPressCollectClanReward() {
    Game::Clans::ClansInteractor* clans = ClansInteractor();
    if (!clans) {
        return;
    }
    ShowWaiting();
    clans->CollectCurrentArenaPrize([this](bool success) {
        DismissWaiting();
        if (success) {
            _hasClanRewards = false;
            _rewardPopup->Dismiss();
            _rewardWithWeaponPopup->Dismiss();
        }
        // The member is emptied before the step runs, so a step that stores a new one through
        // TryShowClanRewards does not lose it.
        if (const std::function<void()> after = std::exchange(_onAfterCollect, nullptr)) {
            after();
        }
    });
}

void MultiplayerArenaInteractor::ShowClanRewardsView() {
    Log("ShowClanRewards");
    _pvpWindow->ShowClanRankingView();
    if (_arenaWindow) {
        _arenaWindow->DisableTabs();
    }
    if (_rankView) {
        _rankView->Owner().SetActive(true);
    }
    Start(FillClanRankView());
}

// Uses _multiplayerRankController untested: FillClanRankView gets here only with a clans
// interactor, which ClansInteractor() returns only when that controller exists.
ClanRankInfo MultiplayerArenaInteractor::CreateEmptyClanData() const {
    // A player who left his clan during the fetch gets an unnamed row.
    static const Game::Clans::ClanInfo none;
    const Game::Clans::ClansInteractor* clans = ClansInteractor();
    const Game::Clans::ClanInfo& known = clans && clans->PlayerClanInfo() ? *clans->PlayerClanInfo() : none;
    return ClanRankInfo(known, _multiplayerRankController->ClanRank());
}

engine::Routine MultiplayerArenaInteractor::FillClanRankView() {
    Log("FillClanRankView");
    const engine::Ref<Game::Multiplayer::MultiplayerManager> manager = Manager();
    const engine::Ref<Game::Clans::ClansInteractor> clans = ClansInteractor();
    if (!_rankView || !manager || !manager->RewardRepository() || !clans) {
        co_return;
    }
    _rankView->ClearList();
    _rankView->ShowLoadingItem();
    co_await engine::NextFrame();
    if (!clans->PlayerClanInfo()) {
        _rankView->SetJoinClanEnabled(true);
        _pvpWindow->ShowClanRankingView();
        _rankView->RemoveLoadingItem();
        co_return;
    }
    _rankView->SetJoinClanEnabled(false);
    const std::vector<engine::Ref<RankingReward>> rewards = manager->RewardRepository()->ClanRewards();
    Log("Before clan fetch");
    Log("FetchClanRank");
    co_await _multiplayerRankController->FetchClanRanking();
    Log("After clan fetch");
    std::vector<const IRankingInfo*> rows;
    // The rows are pointers to the controller's entries, so its list must stay unchanged until
    // PopulateRewardsList ends. A rank without data keeps its place as null: three ranks with the
    // second empty give pointer, null, pointer.
    for (const auto& [rank, row] : _multiplayerRankController->ClanListRank()) {
        rows.push_back(row ? &*row : nullptr);
    }
    const ClanRankInfo clan = CreateEmptyClanData();
    co_await Start(_rankView->PopulateRewardsList(rewards, rows, clan, true));
    _rankView->RemoveLoadingItem();
    _pvpWindow->ShowClanRankingView();
}

}  // namespace quorrel::Menu
