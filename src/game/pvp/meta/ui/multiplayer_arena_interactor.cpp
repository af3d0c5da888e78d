/*
 * Runs the arena's menu screen from the moment it is about to show. The name is registered first,
 * then the player's score is synced, then pending prizes are offered, and the default action comes
 * last; each step starts from the answer to the one before. A waiting popup covers the calls to
 * the service, and _waiting tells whether closing it means that the player leaves the arena.
 * Failures show an error and go back. Bundles are fetched alongside this chain, and the per-frame
 * update keeps the start button and the remaining time current.
 */
#include "game/pvp/meta/ui/multiplayer_arena_interactor.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/render/immediate_gui.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/map/missions.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/core/app_state.h"
#include "game/core/audio/menu_music.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/core/utils/dates.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/player_name_interactor.h"
#include "game/pvp/meta/pvp_level_data.h"
#include "game/pvp/meta/ranking/multiplayer_rank_controller.h"
#include "game/pvp/meta/ranking/ranking_view.h"
#include "game/pvp/meta/rewards/multiplayer_reward_repository.h"
#include "game/pvp/meta/ui/arena_loading_popup.h"
#include "game/pvp/meta/ui/multiplayer_window.h"
#include "game/pvp/meta/ui/pvp_reward_popup.h"
#include "game/services/analytics/analytics.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/dialogs/loading_popup.h"
#include "game/ui/menu_flow/force_update.h"
#include "game/ui/profile/player_name_controller.h"
#include "game/ui/profile/player_name_popup.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<MultiplayerArenaInteractor> registered;

using Game::Multiplayer::MultiplayerManager;

}  // namespace

// Required references such as _pvpWindow, _playerNameController and _missions are used below
// without a null test, so making one optional means adding tests. Optional ones such as
// _arenaWindow, _rankView and _arsenal are tested where they are used.
void MultiplayerArenaInteractor::Describe(engine::Type<MultiplayerArenaInteractor>& type) {
    type.Field("pvpWindow", &MultiplayerArenaInteractor::_pvpWindow).Required();
    type.Field("arenaWindow", &MultiplayerArenaInteractor::_arenaWindow);
    type.Field("loadingPopup", &MultiplayerArenaInteractor::_loadingPopup).Required();
    type.Field("rankView", &MultiplayerArenaInteractor::_rankView);
    type.Field("rewardWithWeaponPopup", &MultiplayerArenaInteractor::_rewardWithWeaponPopup).Required();
    type.Field("rewardPopup", &MultiplayerArenaInteractor::_rewardPopup).Required();
    type.Field("arsenal", &MultiplayerArenaInteractor::_arsenal);
    type.Field("screenArsenal", &MultiplayerArenaInteractor::_screenArsenal);
    type.Field("screenPvp", &MultiplayerArenaInteractor::_screenPvp);
    type.Field("playerNameController", &MultiplayerArenaInteractor::_playerNameController).Required();
    type.Field("download", &MultiplayerArenaInteractor::_download);
    type.Field("delDefaultShowCall", &MultiplayerArenaInteractor::_delDefaultShowCall);
    type.Field("dialogPopup", &MultiplayerArenaInteractor::_dialogPopup).Required();
    type.Field("multiplayerRankController", &MultiplayerArenaInteractor::_multiplayerRankController).Required();
    type.Field("errorNoConnectionTitle", &MultiplayerArenaInteractor::_errorNoConnectionTitle);
    type.Field("defaultErrorMsg", &MultiplayerArenaInteractor::_defaultErrorMsg);
    type.Field("pvpEventTimeLeftKey", &MultiplayerArenaInteractor::_pvpEventTimeLeftKey);
    type.Field("pvpDisconnectedError", &MultiplayerArenaInteractor::_pvpDisconnectedError);
    type.Field("missions", &MultiplayerArenaInteractor::_missions).Required();
    type.Field("arenaLoadingPopup", &MultiplayerArenaInteractor::_arenaLoadingPopup).Required();
    type.Field("forceUpdatePopup", &MultiplayerArenaInteractor::_forceUpdatePopup);
    type.Field("buyEnergyMessageKey", &MultiplayerArenaInteractor::_buyEnergyMessageKey);
    type.Field("notEnoughEnergyKey", &MultiplayerArenaInteractor::_notEnoughEnergyKey);
    type.Field("debugEditor", &MultiplayerArenaInteractor::_debugEditor);
    type.Field("testArenaOnline", &MultiplayerArenaInteractor::_testArenaOnline);
    type.Method("OnCancelMatchMakingRequest", &MultiplayerArenaInteractor::OnCancelMatchMakingRequest);
    type.Method("OnWillShow", &MultiplayerArenaInteractor::OnWillShow);
    type.Method("OnWillDismissOnMainThread", &MultiplayerArenaInteractor::OnWillDismissOnMainThread);
    type.Method("StartMission", &MultiplayerArenaInteractor::StartMission);
    type.Method("ShowRewardsView", &MultiplayerArenaInteractor::ShowRewardsView);
    type.Method("UpdateRank", &MultiplayerArenaInteractor::UpdateRank);
    type.Method("ShowClanRewardsView", &MultiplayerArenaInteractor::ShowClanRewardsView);
    type.Method("OnPressCollectClanReward", &MultiplayerArenaInteractor::OnPressCollectClanReward);
    type.Method("OnPressCollectReward", &MultiplayerArenaInteractor::OnPressCollectReward);
    type.Method("OnMaxWeaponMultiplierClicked", &MultiplayerArenaInteractor::OnMaxWeaponMultiplierClicked);
    type.Method("ShowMultiplierTutorial", &MultiplayerArenaInteractor::ShowMultiplierTutorial);
}

engine::Ref<MultiplayerManager> MultiplayerArenaInteractor::Manager() {
    return App::PvpManager();
}

void MultiplayerArenaInteractor::Log(const std::string& message) const {
    engine::Log::Info("[MultiplayerArenaInteractor]{}", message);
}

// The rank view gets its controller before its drag event is connected to UpdateRank. _control is
// looked up once and can be null, which is why its users test it.
void MultiplayerArenaInteractor::OnCreate() {
    if (_rankView) {
        _rankView->InjectController(_multiplayerRankController.Pointer());
        _rankView->OnDragUpdateList.Add(this, &MultiplayerArenaInteractor::UpdateRank);
    }
    _control = Control::Find();
}

// What is connected here is disconnected in OnDisable, so a new listener needs a line in both. The
// answers to name requests are the exception: they are connected when a request is made, and
// OnDisable only makes sure they are gone.
void MultiplayerArenaInteractor::OnEnable() {
    _playerNameController->OnRegistrationStart.Add(this, &MultiplayerArenaInteractor::SendPlayerName);
    if (const engine::Ref<PlayerNamePopup> popup = _playerNameController->View()) {
        popup->WillDismiss.Add(this, &MultiplayerArenaInteractor::OnPlayerNameRegistrationDismiss);
    }
    UpdateClanTab();
    _missions->MissionStartCall.Add(this, &MultiplayerArenaInteractor::StartMission);
    engine::ImmediateGui::Get().Layout.Add(this, &MultiplayerArenaInteractor::LayoutDeveloperOverlay);
    if (_control) {
        _control->ScreenChanged.Add(this, &MultiplayerArenaInteractor::OnScreenChanged);
    }
}

void MultiplayerArenaInteractor::OnDisable() {
    // Goes through DismissWaiting so that OnWaitingClosed is detached before the popup closes;
    // otherwise disabling the component would count as the player leaving and call GoBack.
    DismissWaiting();
    _missions->MissionStartCall.Remove(this, &MultiplayerArenaInteractor::StartMission);
    engine::ImmediateGui::Get().Layout.Remove(this, &MultiplayerArenaInteractor::LayoutDeveloperOverlay);
    if (_control) {
        _control->ScreenChanged.Remove(this, &MultiplayerArenaInteractor::OnScreenChanged);
    }
    _playerNameController->OnRegistrationStart.Remove(this, &MultiplayerArenaInteractor::SendPlayerName);
    if (const engine::Ref<PlayerNamePopup> popup = _playerNameController->View()) {
        popup->WillDismiss.Remove(this, &MultiplayerArenaInteractor::OnPlayerNameRegistrationDismiss);
    }
    UnRegisterNameInteractorEvents();
}

void MultiplayerArenaInteractor::OnUpdate() {
    // Runs before the window test, so the match start is followed even while the arena window is
    // inactive. The button and the time are refreshed only while it is active.
    UpdateMatchStart();
    if (!_pvpWindow->Owner().IsActive()) {
        return;
    }
    UpdateStartMissionButton();
    UpdatePvpTime();
}

// Starts two independent chains: CheckNameRegistration leads on to the sync and the prizes, while
// DownloadBundles prepares the content. The level data has to be fetched before it can be made the
// selected level, and without a manager the selection stays as it was.
void MultiplayerArenaInteractor::OnWillShow() {
    Log("OnWillSHow");
    TopBarUI::SetViewState(GameMode::PVP);
    CheckNameRegistration();
    InitializeLevelData();
    if (_pvpLevelData) {
        App::SetSelectedLevel(_pvpLevelData);
    }
    Start(DownloadBundles());
    if (const engine::Ref<MultiplayerManager> manager = Manager(); manager && manager->RewardRepository()) {
        for (const engine::Ref<WeaponData>& weapon : manager->RewardRepository()->AllWeapons()) {
            weapon->Request();
        }
    }
}

void MultiplayerArenaInteractor::OnWillDismissOnMainThread() {
    Log("OnWillDismiss");
    TopBarUI::SetViewState(GameMode::Default);
}

// Without a manager the pointer is cleared, so level data from an earlier visit is not reused.
void MultiplayerArenaInteractor::InitializeLevelData() {
    const engine::Ref<MultiplayerManager> manager = Manager();
    _pvpLevelData = manager ? manager->MultiplayerLevelData() : nullptr;
    if (_pvpLevelData) {
        _pvpLevelData->SetLevelType(LevelData::Type::Arena);
    }
}

engine::Routine MultiplayerArenaInteractor::DownloadBundles() {
    Log("DownloadBundles");
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!manager) {
        co_return;
    }
    if (_download) {
        manager->InjectDownloader(*_download);
    }
    // App::Bundles() is asked again on each check, so this waits both for the bundles object to
    // exist and for its manifest. Cache() must stay below the wait, as it would otherwise run
    // before the manifest is ready.
    co_await engine::Until([] { return App::Bundles() && App::Bundles()->ManifestReady(); });
    UpdateStartMissionButton();
    manager->Cache();
}

void MultiplayerArenaInteractor::UpdateStartMissionButton() {
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!manager) {
        return;
    }
    Multiplayer::MultiplayerWindow* window = _arenaWindow ? _arenaWindow.Pointer() : _pvpWindow.Pointer();
    // The button needs both the cached content and the manager's permission. The label with the
    // server's return is written only when permission is missing: while content is merely still
    // loading, the button is disabled but the label is left alone.
    window->SetIsStartMissionButtonEnabled(manager->IsCached() && manager->IsPlayButtonEnabled());
    if (!manager->IsPlayButtonEnabled()) {
        window->SetMultiplayerReturnLabel(manager->EstimatedServerReturn());
    }
}

void MultiplayerArenaInteractor::UpdatePvpTime() {
    if (const engine::Ref<MultiplayerManager> manager = Manager()) {
        _pvpWindow->SetTimeLeft(widgets::Localization::Format(
            _pvpEventTimeLeftKey, VantorUtils::FormatTimeSpan(manager->PvpEventTimeLeft())));
    }
}

// Can be called again while the popup is already waiting, as happens when SyncPlayer follows
// CheckNameRegistration. The flag keeps OnWaitingClosed connected only once, so that one dismissal
// does not go back twice.
void MultiplayerArenaInteractor::ShowWaiting() {
    _loadingPopup->Show(false, false);
    _loadingPopup->SetLockInput(true);
    // The service may keep the player waiting for long: the back key leaves the arena.
    if (!_waiting) {
        _waiting = true;
        _loadingPopup->SetCanDismiss(true);
        _loadingPopup->WillDismiss.Add(this, &MultiplayerArenaInteractor::OnWaitingClosed);
    }
}

// Ends only the "closing means leaving" behaviour and leaves the popup visible; DismissWaiting is
// the one that hides it. A second call does nothing.
void MultiplayerArenaInteractor::StopWaiting() {
    if (_waiting) {
        _waiting = false;
        _loadingPopup->WillDismiss.Remove(this, &MultiplayerArenaInteractor::OnWaitingClosed);
        _loadingPopup->SetCanDismiss(false);
    }
}

// Reached when the popup closes while still waiting, which means the player left. The sync is
// stopped and the name events are disconnected before going back, because a late answer would
// otherwise carry on into InitializePvpView for a screen the player has left. The count of lost
// registrations starts afresh for the next visit.
void MultiplayerArenaInteractor::OnWaitingClosed(Window&) {
    if (!_waiting) {
        return;
    }
    Log("Left while waiting");
    StopWaiting();
    _syncPlayer.Stop();
    _lostRegistrations = 0;
    UnRegisterNameInteractorEvents();
    if (_control) {
        _control->GoBack();
    }
}

void MultiplayerArenaInteractor::DismissWaiting() {
    // Must come before Dismiss: with _waiting still set and the listener connected, closing the
    // popup from code would run OnWaitingClosed and throw the player out of the arena.
    StopWaiting();
    if (_loadingPopup && _loadingPopup->Owner().IsActive()) {
        _loadingPopup->Dismiss();
    }
    if (_arenaLoadingPopup && _arenaLoadingPopup->Owner().IsActive()) {
        _arenaLoadingPopup->Dismiss();
    }
}

void MultiplayerArenaInteractor::RegisterNameInteractorEvents() {
    // Removing first makes repeated calls harmless. CheckNameRegistration and SendPlayerName both
    // register, often one after the other, and a handler connected twice would handle a single
    // answer twice.
    UnRegisterNameInteractorEvents();
    PlayerNameInteractor::OnPvpNameRegistered.Add(this, &MultiplayerArenaInteractor::OnFinishRegisterName);
    PlayerNameInteractor::OnPvpNameChanged.Add(this, &MultiplayerArenaInteractor::OnFinishedRequestingNameChange);
}

void MultiplayerArenaInteractor::UnRegisterNameInteractorEvents() {
    PlayerNameInteractor::OnPvpNameRegistered.Remove(this, &MultiplayerArenaInteractor::OnFinishRegisterName);
    PlayerNameInteractor::OnPvpNameChanged.Remove(this, &MultiplayerArenaInteractor::OnFinishedRequestingNameChange);
}

void MultiplayerArenaInteractor::CheckNameRegistration() {
    Log("CheckNameRegistration");
    // The handlers are connected before the request goes out, so an answer that comes at once is
    // not missed. The result arrives in OnFinishRegisterName.
    RegisterNameInteractorEvents();
    const engine::Ref<MultiplayerManager> manager = Manager();
    // A name typed before, offline, is the one to register; else the device's.
    const std::string stored = manager ? manager->PlayerName() : std::string();
    const std::string proposed = stored.empty() ? App::TryGetDeviceUserName() : stored;
    // Neither a stored name nor a device name exists, so the player has to type one;
    // SendPlayerName continues from there.
    if (proposed.empty()) {
        _playerNameController->ShowView(stored);
        return;
    }
    ShowWaiting();
    if (const engine::Ref<PlayerNameInteractor> names = App::PlayerNameInteractor()) {
        names->TryRegisterName(proposed);
    }
}

void MultiplayerArenaInteractor::SendPlayerName(const std::string& playername) {
    Log("SendPlayerName");
    RegisterNameInteractorEvents();
    ShowWaiting();
    const engine::Ref<PlayerNameInteractor> names = App::PlayerNameInteractor();
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (playername.empty() || !names || !manager) {
        return;
    }
    // A registered player is renamed instead of being registered again. The two handlers,
    // OnFinishRegisterName and OnFinishedRequestingNameChange, meet in OnRegistrationDone, so the
    // rest of the flow is the same for both.
    if (manager->Player().Registered()) {
        names->ChangeName(playername);
    } else {
        names->TryRegisterName(playername);
    }
}

// Only INTERNAL_SERVER_ERROR gets the message for a server that is down; any other failure gets
// the default one. A failure still passes through OnRegistrationDone, which closes the name view,
// disconnects the events and ends the waiting.
void MultiplayerArenaInteractor::OnFinishRegisterName(ServerResponseMsg serverMsg, const std::string&) {
    Log("OnFinishRegisterName");
    if (serverMsg != ServerResponseMsg::SUCCESS) {
        ShowConnectionError(serverMsg == ServerResponseMsg::INTERNAL_SERVER_ERROR ? std::string(ServerDownErrorKey)
                                                                                  : _defaultErrorMsg.key);
        if (_control) {
            _control->GoBack();
        }
    }
    OnRegistrationDone(serverMsg == ServerResponseMsg::SUCCESS);
}

void MultiplayerArenaInteractor::OnFinishedRequestingNameChange(bool success, const std::string&,
                                                                engine::DateTime nextReset) {
    Log("OnFinishedRequestingNameChange");
    // The date is taken over whether or not the change succeeded, so a refusal also updates when
    // the next change is possible.
    _playerNameController->SetNextNameChangeDate(nextReset);
    OnRegistrationDone(success);
}

void MultiplayerArenaInteractor::OnRegistrationDone(bool success) {
    Log("OnRegistrationDone");
    // The listener is removed before CloseView, since the popup's dismissal would otherwise be
    // taken for the player giving up and go back from the arena just after a successful
    // registration.
    if (const engine::Ref<PlayerNamePopup> popup = _playerNameController->View()) {
        popup->WillDismiss.Remove(this, &MultiplayerArenaInteractor::OnPlayerNameRegistrationDismiss);
    }
    _playerNameController->CloseView();
    UnRegisterNameInteractorEvents();
    if (success) {
        InitializePvpView();
    } else {
        DismissWaiting();
    }
}

// Runs when the name popup closes without a finished registration. The arena is not entered
// without a name, so this goes back.
void MultiplayerArenaInteractor::OnPlayerNameRegistrationDismiss(Window&) {
    _playerNameController->Owner().SetActive(false);
    if (_control) {
        _control->GoBack();
    }
}

void MultiplayerArenaInteractor::InitializePvpView() {
    // Stops a sync that is still running, so that two of them do not both present prizes or count
    // the same lost registration.
    _syncPlayer.Stop();
    _syncPlayer = Start(SyncPlayer());
}

engine::Routine MultiplayerArenaInteractor::SyncPlayer() {
    Log("SyncPlayer");
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!manager) {
        co_return;
    }
    ShowWaiting();
    // The answer lives on the heap and is shared with the callback, because the routine can be
    // stopped by OnWaitingClosed while the request is still open. A late callback then writes to
    // memory that still exists, not to a routine that is gone.
    const auto answer = std::make_shared<std::optional<ServerResponseMsg>>();
    manager->SyncPlayerScore([answer](ServerResponseMsg result) { *answer = result; });
    co_await engine::Until([answer] { return answer->has_value(); });
    const ServerResponseMsg result = **answer;
    Log("Sync Finished: " + std::string(engine::EnumName(result)));
    switch (result) {
        case ServerResponseMsg::SUCCESS:
            _lostRegistrations = 0;
            _pvpWindow->SetPosition(manager->PlayerRank);
            Start(CheckPlayerDependencies([this] { CallDefaultAction(); }));
            break;
        case ServerResponseMsg::NOT_FOUND: {
            engine::Json parameters;
            // The id is copied into the event here, before it is cleared below; in the other order
            // the event would carry no player.
            parameters.Set("player_id", manager->Player().Id());
            parameters.Set("error", "player_not_found_error");
            Analytics::Send(Analytics::EventType::PvpError, std::move(parameters));
            Game::Multiplayer::MultiplayerPlayerData::ResetRegistration();
            manager->Player().SetId({});
            // A service that forgets each new registration at once would have the player register for ever.
            if (++_lostRegistrations > MostRegistrationRounds) {
                // The count rises before the test, so up to MostRegistrationRounds lost
                // registrations in a row are retried and the next one gives up here. Setting it to
                // zero lets a later visit try again, as a successful sync also does.
                _lostRegistrations = 0;
                ShowConnectionError(_defaultErrorMsg.key);
                if (_control) {
                    _control->GoBack();
                }
                break;
            }
            // The wait doubles each round. The shift gives 1, 2 and 4 for the first three losses,
            // so the third waits four times FirstRegistrationRetrySeconds.
            co_await engine::RealSeconds(FirstRegistrationRetrySeconds *
                                         static_cast<float>(1 << (_lostRegistrations - 1)));
            CheckNameRegistration();
            break;
        }
        case ServerResponseMsg::INTERNAL_SERVER_ERROR:
            ShowConnectionError(ServerDownErrorKey);
            if (_control) {
                _control->GoBack();
            }
            break;
        default:
            ShowConnectionError(_defaultErrorMsg.key);
            if (_control) {
                _control->GoBack();
            }
            break;
    }
}

engine::Routine MultiplayerArenaInteractor::CheckRewards() {
    Log("CheckRewards");
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!manager) {
        co_return;
    }
    const auto done = std::make_shared<bool>(false);
    manager->SyncCurrentPrize([this, manager, done](bool success, bool processing) {
        // A prize that is still being processed counts as none, and so does a successful answer
        // without a current reward. The flag is written before done, which is what releases the
        // wait below.
        _hasRewards = success && !processing && manager && manager->CurrentReward();
        *done = true;
    });
    co_await engine::Until([done] { return *done; });
}

// The two checks run one after the other, and the waiting popup closes before a prize is shown.
// The player's own prize comes first and ends the routine; OnPressCollectReward then takes up the
// clan's. onFinish runs here only when neither prize is pending, as the prize paths call the
// default action themselves.
engine::Routine MultiplayerArenaInteractor::CheckPlayerDependencies(std::function<void()> onFinish) {
    co_await Start(CheckRewards());
    co_await Start(CheckClanRewards());
    DismissWaiting();
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (_hasRewards && manager) {
        PresentCollectPopup(manager->CurrentReward(), [this] { OnPressCollectReward(); });
        co_return;
    }
    if (_hasClanRewards) {
        TryShowClanRewards([this] { CallDefaultAction(); });
        co_return;
    }
    onFinish();
    // The message about a given-up match waits until no prize is pending. The flag is cleared once
    // shown, so the next sync does not repeat it.
    if (manager && manager->DidGiveUp) {
        ShowDisconnectedError();
        manager->DidGiveUp = false;
    }
}

void MultiplayerArenaInteractor::PresentCollectPopup(engine::Ref<RankingReward> reward,
                                                     std::function<void()> afterCollect, bool squads) {
    // With nothing to present, the flow moves straight to the default action; returning alone
    // would leave the arena without its opening view.
    if (!reward) {
        CallDefaultAction();
        return;
    }
    const engine::Ref<PvpRewardPopup> popup = reward->Weapon() ? _rewardWithWeaponPopup : _rewardPopup;
    popup->Show(reward->Diamonds(), reward->BattleTokens(), reward->Position(), reward->Weapon(),
                std::move(afterCollect), reward->UseThumbAsView(),
                squads ? PvpRewardPopup::Placed::Squad : PvpRewardPopup::Placed::Player);
}

void MultiplayerArenaInteractor::OnPressCollectReward() {
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!manager) {
        return;
    }
    ShowWaiting();
    // The waiting popup goes away on either result, but the prize popups close only on success.
    // Both are dismissed because this method does not know which of them PresentCollectPopup
    // chose. The clan's prize is tried next even if collecting failed.
    manager->CollectCurrentPrize([this](bool success) {
        DismissWaiting();
        if (success) {
            _rewardPopup->Dismiss();
            _rewardWithWeaponPopup->Dismiss();
        }
        TryShowClanRewards([this] { CallDefaultAction(); });
    });
}

void MultiplayerArenaInteractor::CallDefaultAction() {
    Log("Call Default Action");
    _delDefaultShowCall();
}

void MultiplayerArenaInteractor::ShowDisconnectedError() {
    if (_dialogPopup) {
        _dialogPopup->SetInfo(_pvpDisconnectedError, true);
        _dialogPopup->Show();
    }
}

// The dialog is put on the main queue, so a caller's GoBack can run before it appears. The
// component is tested again when the job runs, since it may be gone by then. The dialog is shown
// first and the waiting popups are dismissed after it.
void MultiplayerArenaInteractor::ShowConnectionError(const std::string& msgKey) {
    const engine::Ref<MultiplayerArenaInteractor> self = this;
    Ovix::Core::MainQueueDispatcher::Dispatch([self, msgKey] {
        if (!self) {
            return;
        }
        if (self->_dialogPopup) {
            self->_dialogPopup->SetInfo(self->_errorNoConnectionTitle.key, msgKey);
            self->_dialogPopup->Show();
        }
        self->DismissWaiting();
    });
}

void MultiplayerArenaInteractor::ShowRewardsView() {
    _pvpWindow->ShowRankingView();
    _pvpWindow->DisableTabs();
    // Opening the view again reuses a filled list. UpdateRank, in contrast, fetches and refills on
    // each call.
    if (!_rankView || !_rankView->IsFilled()) {
        Start(FillRankView());
    }
}

void MultiplayerArenaInteractor::UpdateRank() {
    Log("UpdateRank");
    if (_pvpWindow->IsPlayerRankView()) {
        Start(FillRankView());
    } else if (_pvpWindow->IsClanRankView()) {
        Start(FillClanRankView());
    }
}

engine::Routine MultiplayerArenaInteractor::FillRankView() {
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!_rankView || !manager || !manager->RewardRepository()) {
        co_return;
    }
    _rankView->SetJoinClanEnabled(false);
    _rankView->ClearList();
    _rankView->ShowLoadingItem();
    // Copied because the routine is suspended twice below while it still needs the list. The
    // rewards themselves stay shared, so remote overrides show through.
    const std::vector<engine::Ref<RankingReward>> rewards = manager->RewardRepository()->Rewards();
    Log("FetchRank");
    co_await _multiplayerRankController->FetchPlayersRank();
    // An entry without data becomes a null row instead of being dropped, so rows keep step with
    // the entries: data, nothing, data gives pointer, null, pointer. The pointers refer to the
    // controller's own storage.
    std::vector<const IRankingInfo*> rows;
    for (const auto& [rank, row] : _multiplayerRankController->ListRank().Entries()) {
        rows.push_back(row ? &*row : nullptr);
    }
    // The controller keeps its rows until its next fetch, which waits for this fill.
    const Game::Multiplayer::PvpRankData player(manager->PlayerName(), 0, manager->PlayerRank, -1, ClanEmblem::None,
                                                manager->Player().Flag());
    co_await Start(_rankView->PopulateRewardsList(rewards, rows, player, false));
    _rankView->RemoveLoadingItem();
    _pvpWindow->SetPosition(manager->PlayerRank);
    _pvpWindow->ShowRankingView();
}

// The cost is kept in the level data and shown by the window, so both are set together; without
// level data only the display changes.
void MultiplayerArenaInteractor::ChangeEnergyCost(int cost) {
    if (_pvpLevelData) {
        _pvpLevelData->SetEnergyCost(cost);
    }
    _pvpWindow->SetEnergyCost(cost);
}

// The list is set before the selection and the screen is shown last, so it opens already filled. A
// null focus leaves the arsenal's current selection alone.
void MultiplayerArenaInteractor::ViewWeaponsDetailsOnArsenal(engine::Ref<WeaponData> weaponFocus) {
    const engine::Ref<MultiplayerManager> manager = Manager();
    if (!_arsenal || !_control || !manager || !manager->RewardRepository()) {
        return;
    }
    _arsenal->SetWeaponShowList(manager->RewardRepository()->AllWeapons());
    if (weaponFocus) {
        _arsenal->SetSelectedWeapon(weaponFocus);
    }
    _control->ShowScreen(_screenArsenal);
}

void MultiplayerArenaInteractor::OnMaxWeaponMultiplierClicked() {
    const engine::Ref<User::Profile> profile = App::User();
    if (!_arsenal || !_control || !profile) {
        return;
    }
    // Searches for the available, non-special rifle with the highest damage after upgrades. The
    // comparison is strict, so the first of equals wins: damages of 40, 55 and 55 pick the second
    // weapon. If none qualifies, the category still opens, without a new selection.
    engine::Ref<WeaponData> best;
    for (const engine::Ref<WeaponData>& weapon : profile->AllWeapons()) {
        if (weapon->Available() && !weapon->IsSpecial() && weapon->WeaponCategory() == WeaponCategory::VantorRifle &&
            (!best || weapon->UpgradedParams().Damage() > best->UpgradedParams().Damage())) {
            best = weapon;
        }
    }
    _arsenal->SetShowSpecial(false);
    // Replaces any list of reward weapons left by ViewWeaponsDetailsOnArsenal, which uses the same
    // arsenal.
    _arsenal->SetWeaponShowList({});
    _arsenal->SetSelectedCategory(WeaponCategory::VantorRifle);
    if (best) {
        _arsenal->SetSelectedWeapon(best);
    }
    _control->ShowScreen(_screenArsenal);
}

void MultiplayerArenaInteractor::ShowMultiplierTutorial() {
    if (const engine::Ref<MenuMusic> music = App::MenuMusic()) {
        music->PlayButtonInnerMenuClip();
    }
}

}  // namespace quorrel::Menu
