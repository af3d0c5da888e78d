/*
 * Runs the tournament window from opening to mission start. Showing it starts a routine that takes
 * the service answers one after another, by polling optionals that callbacks fill, and that may
 * end by starting a second routine for the ranking; dismissing the window stops both. The selected
 * difficulty is static, so it outlives the window, and UpdateLevelSettings() must follow a change
 * to it, since that derives the current level, the app's selected level and the texts. A mission
 * start checks energy first, may pause on the upgrade or energy popup, and goes through
 * TryStartTournamentMission().
 */
#include "game/tournament/menus/tournament_controller.h"

#include <optional>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/base/text.h"
#include "engine/scene/routine.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/campaign/map/missions.h"
#include "game/clans/clans_interactor.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/core/menus_navigation_info.h"
#include "game/core/utils/dates.h"
#include "game/gear/mods/mod_manager.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/world_ops_thompson_offer.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/player_name_interactor.h"
#include "game/services/analytics/tournament_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/tournament/menus/tournament_rank_view.h"
#include "game/tournament/menus/tournament_views.h"
#include "game/tournament/menus/tournament_window.h"
#include "game/tournament/tournament_buy_energy.h"
#include "game/tournament/tournament_client.h"
#include "game/tournament/tournament_manager.h"
#include "game/tournament/tournament_rank_controller.h"
#include "game/tournament/tournament_rank_data.h"
#include "game/tournament/tournament_reward_view.h"
#include "game/tournament/tournament_rewards.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/dialogs/loading_popup.h"
#include "game/ui/profile/player_name_controller.h"
#include "game/ui/profile/player_name_popup.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/weapon_data.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel::Menu {
namespace {

const engine::Registered<TournamentController> registered;

// OnUpdate() rewrites the time-left text at most about three times a second, not on each call.
constexpr double TimeUpdateSeconds = 0.333;
/// When the ranking was last fetched, so that reopening the screen soon after shows the same one.
constexpr std::string_view LastUpdatedRankTime = "LastTournamentRankUpdate";

// Dereferences the app's manager unchecked, so it may be called only while the app has one.
TournamentManager& Manager() {
    return *App::TournamentManager();
}

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The object fields without Required() may be unset, and the code tests them before use. The
// required ones are dereferenced unchecked, so making one optional means adding such tests
// wherever it is used.
void TournamentController::Describe(engine::Type<TournamentController>& type) {
    type.Field("viewTournament", &TournamentController::_viewTournament).Required();
    type.Field("popupLoading", &TournamentController::_popupLoading).Required();
    type.Field("control", &TournamentController::_control).Required();
    type.Field("tournamentScreen", &TournamentController::_tournamentScreen).Required();
    type.Field("modStoreScreen", &TournamentController::_modStoreScreen);
    type.Field("download", &TournamentController::_download);
    type.Field("dialogPopup", &TournamentController::_dialogPopup).Required();
    type.Field("popupReward", &TournamentController::_popupReward).Required();
    type.Field("buyEnergyView", &TournamentController::_buyEnergyView);
    type.Field("missions", &TournamentController::_missions).Required();
    type.Field("playerNameController", &TournamentController::_playerNameController);
    type.Field("topBar", &TournamentController::_topBar);
    type.Field("difficultyText", &TournamentController::_difficultyText).Required();
    type.Field("rankView", &TournamentController::_rankView).Required();
    type.Field("rankController", &TournamentController::_rankController).Required();
    type.Field("arsenal", &TournamentController::_arsenal);
    type.Field("screenArsenal", &TournamentController::_screenArsenal);
    type.Field("rewardByTierView", &TournamentController::_rewardByTierView).Required();
    type.Field("missionView", &TournamentController::_missionView).Required();
    type.Field("tournamentTimeKey", &TournamentController::_tournamentTimeKey).Required();
    type.Field("tutorialTournamentBeginTitle", &TournamentController::_tutorialTournamentBeginTitle).Required();
    type.Field("tutorialTournamentBeginContent", &TournamentController::_tutorialTournamentBeginContent).Required();
    type.Field("tournamentTargetScoreKey", &TournamentController::_tournamentTargetScoreKey).Required();
    type.Field("buyEnergyMessageKey", &TournamentController::_buyEnergyMessageKey).Required();
    type.Field("notEnoughEnergyKey", &TournamentController::_notEnoughEnergyKey).Required();
    type.Field("errorNoConnectionTitle", &TournamentController::_errorNoConnectionTitle).Required();
    type.Field("errorNoConnection", &TournamentController::_errorNoConnection).Required();
    type.Field("errorMaintenanceTitle", &TournamentController::_errorMaintenanceTitle).Required();
    type.Field("errorMaintenanceContent", &TournamentController::_errorMaintenanceContent).Required();
    type.Field("errorProcessingReward", &TournamentController::_errorProcessingReward).Required();
    type.Method("ControllerOnWillShow", &TournamentController::ControllerOnWillShow);
    type.Method("ControllerOnWillDismiss", &TournamentController::ControllerOnWillDismiss);
    type.Method("StartTournamentMission", &TournamentController::StartTournamentMission);
    type.Method("OnPressTournamentRanking", &TournamentController::OnPressTournamentRanking);
    type.Method("OnPressTournamentRewardByPosition", &TournamentController::OnPressTournamentRewardByPosition);
    type.Method("OnPressTournamentRewardByTier", &TournamentController::OnPressTournamentRewardByTier);
    type.Method("OnPressClanRankingView", &TournamentController::OnPressClanRankingView);
    type.Method("OnPressIncreaseDifficulty", &TournamentController::OnPressIncreaseDifficulty);
    type.Method("OnPressDecreaseDifficulty", &TournamentController::OnPressDecreaseDifficulty);
}

// These listeners are added once and OnDisable() leaves them in place, unlike the mission
// listener. FollowScreen() has to hear of screens other than the tournament's too, because that is
// when the mode goes back to the default.
void TournamentController::OnCreate() {
    App::TournamentManager()->OnTournamentChanged.Add(this, [this] {
        // A changed tournament may bring other levels, so the week is asked for again and the
        // selection is derived anew from the manager's levels.
        DownloadWeek();
        UpdateLevelSettings();
    });
    _rankView->OnDragUpdateList.Add(this, &TournamentController::OnPullToUpdate);
    _control->ScreenChanged.Add(this, &TournamentController::FollowScreen);
}

// Screens are told apart by address, not by name. A screen that is neither the tournament's nor
// the mod store puts the default mode back.
void TournamentController::FollowScreen(const Screen& screen) const {
    // The top bar follows the game's mode, so the tournament's screen sets both. The mod store, opened from the
    // tournament, keeps the tournament's bar.
    const bool worldOps =
        &screen == _tournamentScreen.Pointer() || (_modStoreScreen && &screen == _modStoreScreen.Pointer());
    const GameMode mode = worldOps ? GameMode::WorldOps : GameMode::Default;
    App::SetCurrentGameMode(mode);
    TopBarUI::SetViewState(mode);
    if (_buyEnergyView) {
        // The energy popup gets its title on a screen change, before it is opened: with 0 energy
        // it says there is not enough, with 1 or more it carries the plain buying message.
        _buyEnergyView->SetTitle(
            widgets::Localization::Get(Manager().Energy() > 0 ? _buyEnergyMessageKey : _notEnoughEnergyKey));
    }
}

void TournamentController::OnEnable() {
    // The window comes into being with its screen, after the first change to it was told.
    if (const engine::Ref<Screen> current = _control->CurrentScreen()) {
        FollowScreen(*current);
    }
    _missions->WillStartMission.Add(this, &TournamentController::OnWillStartMission);
}

// Pairs with OnEnable(): without the removal, enabling again would add a second listener and a
// start would be counted twice.
void TournamentController::OnDisable() {
    _missions->WillStartMission.RemoveAll(this);
}

// Starts the opening chain and, beside it, prepares what does not wait for the chain: the
// difficulty, the week's content, the weapons and the mods. The clan tab needs both an interactor
// and clans switched on.
void TournamentController::ControllerOnWillShow() {
    _viewTournament->SetClanTabEnabled(ClansInteractor() && Game::Clans::ClansInteractor::ClansEnabled());
    _chain = Start(OpeningChain());
    // -1 means that no difficulty was chosen yet. As the field is static, the automatic choice is
    // not repeated when the window opens again, and the player's own choice stays.
    if (_selectedDifficultyLevel == -1) {
        _selectedDifficultyLevel = 0;
        const engine::Ref<WeaponData> best = App::User()->BestWeaponOwned();
        const float damage = best ? best->UpgradedParams().Damage() : 0;
        // The last level whose damage requirement is met wins, as the loop does not stop at the
        // first. With requirements of 10, 20 and 30 and a damage of 25, index 1 is chosen. Without
        // an owned weapon the damage is 0, and if no requirement is met the choice stays at 0.
        for (int i = 0; i < Manager().DifficultyCount(); ++i) {
            if (damage >= Manager().Levels()[i]->WeaponRequirements().Damage()) {
                _selectedDifficultyLevel = i;
            }
        }
    }
    UpdateLevelSettings();
    DownloadWeek();
    for (const engine::Ref<WeaponData>& weapon : Manager().RewardRepository().AllWeapons()) {
        weapon->Request();
    }
    if (const engine::Ref<WeaponData> weapon = App::MissionWeapon()) {
        weapon->Request();
    }
    if (const engine::Ref<Player::Mods::ModManager> mods = App::ModManager();
        App::AllowMods() && mods && !mods->IsCached()) {
        mods->Cache();
    }
}

// Undoes what an opening left running. The routines are stopped before the list is cleared, so
// that neither goes on filling it.
void TournamentController::ControllerOnWillDismiss() {
    _chain.Stop();
    _ranking.Stop();
    // A stopped LoadRanking() does not reach its last lines, so the loading flag and the loading
    // row are cleared here in its place.
    if (_isLoadingRanking) {
        EndRankingLoad();
    }
    _rankView->ClearList();
    _viewTournament->ShowRankingView();
    // A start still waiting on the upgrade recommendation is dropped, or it could launch a mission
    // after the window was left.
    _missions->MissionStartCall.RemoveAll(this);
}

// One step follows another, and a failed step ends the routine with co_return, so the later ones
// can rely on a registered player and on the prize answer. Requests report through callbacks that
// fill an optional in this routine; an empty optional means that no answer came yet.
engine::Routine TournamentController::OpeningChain() {
    TournamentManager& manager = Manager();
    if (!manager.HasShowedTutorial()) {
        _dialogPopup->SetInfo(_tutorialTournamentBeginTitle, _tutorialTournamentBeginContent);
        _dialogPopup->Show();
        // The popup's state is first read a frame after Show(), so that one not yet active in the
        // frame of the call is not taken for closed. The wait also ends if the dialog ceases to
        // exist.
        co_await engine::NextFrame();
        co_await engine::While([dialog = _dialogPopup] { return dialog && dialog->Owner().IsActive(); });
        // Set only after the dialog has closed: if the window is dismissed while it is open, the
        // tutorial shows again at the next opening.
        manager.SetHasShowedTutorial(true);
    }

    engine::Log::Info("CheckNameRegistration");
    // The name service answers on static events: they are heard while the chain waits, and no longer than it lives.
    std::optional<std::pair<bool, bool>> registration;
    std::optional<std::pair<bool, engine::DateTime>> rename;
    // Declared after the two optionals, so it is destroyed before them: the listeners that write
    // into them are gone by the time they are. It covers the early co_return paths as well as the
    // normal end.
    const engine::Finally unlisten([this] {
        PlayerNameInteractor::OnTournamentNameRegistered.RemoveAll(this);
        PlayerNameInteractor::OnTournamentNameChanged.RemoveAll(this);
    });
    // Both listeners are in place before a name goes out below, so even an answer given within the
    // call is caught.
    PlayerNameInteractor::OnTournamentNameRegistered.Add(
        this, [&registration](bool success, bool serverError, const std::string&) {
            registration.emplace(success, serverError);
        });
    PlayerNameInteractor::OnTournamentNameChanged.Add(
        this, [&rename](bool success, const std::string&, engine::DateTime next) { rename.emplace(success, next); });
    if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager();
        pvp && pvp->Player().Registered() && !manager.Player().Registered && !pvp->PlayerName().empty()) {
        // A player the arena knows goes by the same name here.
        SendPlayerName(pvp->PlayerName());
    } else {
        // The name is sought in order: the one the tournament manager holds, then the device's
        // user name, and the player is asked only if both are empty.
        std::string name = manager.PlayerName();
        if (name.empty()) {
            name = App::TryGetDeviceUserName();
        }
        if (name.empty() && _playerNameController) {
            // Shared between this routine, AskName() and its listener. It is still empty
            // afterwards if the player closed the popup without giving a name.
            const auto typed = std::make_shared<std::optional<std::string>>();
            co_await Start(AskName(typed));
            if (!*typed) {
                // The screen cannot be used without a name.
                _playerNameController->Owner().SetActive(false);
                _control->GoBack();
                co_return;
            }
            SendPlayerName(**typed);
        } else {
            ShowWaiting();
            App::PlayerNameInteractor()->TryRegisterName(name);
        }
    }
    // A player registered on both services, giving a name, is only renamed.
    co_await engine::Until([&registration, &rename] { return registration || rename; });
    bool registered = false;
    // Had both answers come, the registration would decide, and the rename's result would not
    // count towards being registered.
    if (registration) {
        const auto [success, serverError] = *registration;
        engine::Log::Info("OnFinishRegisterName:{}", TrueOrFalse(success));
        if (!success) {
            Fail(serverError);
        } else if (manager.HasNameToBeChanged()) {
            // The name that did not reach the service before goes now. The registration stands whatever its answer.
            rename.reset();
            SendPlayerName(manager.NameToBeChanged());
            co_await engine::Until([&rename] { return rename.has_value(); });
            HandNextNameChangeDate(rename->second);
        }
        registered = success;
    } else {
        HandNextNameChangeDate(rename->second);
        registered = rename->first;
    }
    engine::Log::Info("OnRegistrationDone:{}", TrueOrFalse(registered));
    // Takes down the popup that ShowWaiting() put up, whether the registration succeeded or not.
    _popupLoading->Dismiss();
    if (!registered) {
        co_return;
    }
    if (App::ShowMemorialDayOfferForWorldOps()) {
        App::Offers()->WorldOpsThomsonOffer().ActivateOffer();
    }

    engine::Log::Info("CheckRewards");
    _popupLoading->Show(false, false);
    // Holds success and server error, in that order. The callback's third value is not used here.
    std::optional<std::pair<bool, bool>> prize;
    manager.SyncCurrentPrize([&prize](bool success, bool serverError, bool) { prize.emplace(success, serverError); });
    co_await engine::While([&prize] { return !prize; });
    engine::Log::Info("SyncCurrentPrize:{}", TrueOrFalse(prize->first));
    _popupLoading->Dismiss();
    if (!prize->first) {
        Fail(prize->second);
        co_return;
    }
    // No pending reward is no failure: the chain goes on to the clan prize and the sync.
    if (TournamentReward* reward = manager.CurrentReward()) {
        // Set by the popup's callback, to tell collecting from merely closing. A reward that was
        // closed without collecting is not asked for from the service here.
        bool collected = false;
        _popupReward->Show(
            reward->Diamonds(), reward->Coins(), reward->Position(), 0, reward->Weapon().Pointer(),
            [&collected] { collected = true; }, reward->UseThumbAsView());
        co_await engine::NextFrame();
        co_await engine::While([popup = _popupReward] { return popup && popup->Owner().IsActive(); });
        if (collected) {
            _popupLoading->Show(false, false);
            // The squad's prize is asked for at once, not after this answer.
            manager.CollectCurrentPrize([self = engine::Ref<TournamentController>(this)](bool success) {
                // The chain goes on without waiting for this answer and may have ended when it
                // comes. So the callback captures no local of the chain, and tests the controller
                // before touching its popups.
                if (!self) {
                    return;
                }
                self->_popupLoading->Dismiss();
                // The one prize popup may show the squad's prize by then, which stays until it is collected.
                if (success && !self->_hasClanRewards) {
                    self->_popupReward->Dismiss();
                }
            });
        }
    }

    co_await Start(CheckClanRewards());

    _popupLoading->Show(false, false);
    // The player is synced before the ranking is opened, because LoadRanking() takes the player's
    // rank from the manager.
    std::optional<std::pair<bool, bool>> sync;
    manager.SyncPlayer([&sync](bool success, bool serverError) { sync.emplace(success, serverError); });
    co_await engine::While([&sync] { return !sync; });
    _popupLoading->Dismiss();
    if (!sync->first) {
        Fail(sync->second);
        co_return;
    }
    // The ranking runs under its own handle, so a later refresh can restart it without touching
    // the chain.
    OnPressTournamentRanking();
}

// Waits until either a name was confirmed or the popup was dismissed. The result goes into the
// shared optional, since the routine itself hands back no value; a name that was confirmed counts
// even if the popup closed as well.
engine::Routine TournamentController::AskName(std::shared_ptr<std::optional<std::string>> typed) {
    bool closed = false;
    const engine::ListenerId confirmed =
        _playerNameController->OnRegistrationStart.Add(this, [typed](const std::string& name) { *typed = name; });
    const engine::Ref<PlayerNamePopup> popup = _playerNameController->View();
    std::optional<engine::ListenerId> dismissed;
    // Without a popup to listen to, only a confirmed name ends the wait.
    if (popup) {
        dismissed = popup->WillDismiss.Add(this, [&closed](Window&) { closed = true; });
    }
    _playerNameController->ShowView(Manager().PlayerName());
    co_await engine::While([typed, &closed] { return !*typed && !closed; });
    // The listeners are removed by their ids, which leaves this controller's other listeners on
    // those events alone. The dismissal one refers to a local of this routine, so it must be gone
    // before the routine returns.
    _playerNameController->OnRegistrationStart.Remove(confirmed);
    if (popup && dismissed) {
        popup->WillDismiss.Remove(*dismissed);
    }
    // The view is closed here only after a confirmed name; in the other case the wait ended
    // because it was already closing.
    if (*typed) {
        _playerNameController->CloseView();
    }
}

void TournamentController::ShowWaiting() {
    _popupLoading->Show();
    _popupLoading->SetLockInput(true);
}

// Gives no result of its own: the answer comes on the two name events, which OpeningChain()
// listens to, and the chain also dismisses the waiting popup.
void TournamentController::SendPlayerName(const std::string& name) {
    ShowWaiting();
    // Registers where the player is not registered yet, then renames where he was.
    App::PlayerNameInteractor()->ChangeName(name);
    if (_topBar) {
        _topBar->UpdateUI();
    }
}

void TournamentController::HandNextNameChangeDate(engine::DateTime next) {
    if (_playerNameController) {
        _playerNameController->SetNextNameChangeDate(next);
    }
}

// True picks the maintenance texts, false the connection ones. It does not end the calling
// routine, so a caller that must not go on has to return by itself.
void TournamentController::Fail(bool serverError) {
    _dialogPopup->SetInfo(serverError ? _errorMaintenanceTitle : _errorNoConnectionTitle,
                          serverError ? _errorMaintenanceContent : _errorNoConnection);
    _dialogPopup->Show();
    _control->GoBack();
}

// Shows the ranking and fetches it only when needed. The age is counted from the stored time of
// the last request; with none stored, or one that cannot be parsed, it is taken as 0 seconds and
// so does not count as stale.
void TournamentController::OnPressTournamentRanking() {
    _viewTournament->ShowRankingView();
    _rankView->updateView = true;
    const engine::DateTime now = App::DateTime().UtcNow();
    const std::optional<engine::DateTime> stored =
        engine::TryParseDateTime(engine::Settings().GetString(LastUpdatedRankTime));
    const double elapsed = (now - stored.value_or(now)).TotalSeconds();
    const bool stale = elapsed > Manager().RankUpdateTime();
    // A filled list is fetched again only once it is stale; an unfilled one also whenever the
    // window is active. With an update time of 300 seconds and a request 100 seconds ago, a filled
    // list stays as it is, while an empty one in an active window loads.
    if (_rankView->IsFilled() ? stale : (stale || Owner().IsActive())) {
        OnPressTournamentRewardByPosition();
    }
}

void TournamentController::OnPressTournamentRewardByPosition() {
    _viewTournament->ShowRankingView();
    // The time kept is that of the request, not of its answer.
    engine::Settings().SetString(LastUpdatedRankTime, engine::ToText(App::DateTime().UtcNow()));
    // A load still running is stopped first, so that two routines do not fill the same list.
    _ranking.Stop();
    _ranking = Start(LoadRanking());
}

engine::Routine TournamentController::LoadRanking() {
    TournamentManager& manager = Manager();
    _viewTournament->DisableTabs();
    _rankView->ClearList();
    _rankView->ShowLoadingItem();
    // Set before the first wait, so that a dismissal during any of the waits below knows there is
    // a load to clean up.
    _isLoadingRanking = true;
    _rankView->SetJoinClanEnabled(false);
    co_await engine::NextFrame();

    std::vector<engine::Ref<TournamentReward>> rewards = manager.RewardRepository().Rewards();
    // The tier, the rows and the points for the next reward are read from the rank controller only
    // after this wait, as they belong to the fetched ranking.
    co_await _rankController->FetchPlayerRank();
    const int tier = _rankController->CurrentRewardTier();
    engine::Ref<FlagData> flag;
    if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager()) {
        flag = pvp->Player().Flag();
    }
    // The player's own row is built from the manager's name and rank. Its flag comes from the
    // arena profile and stays null without an arena manager.
    const Game::Tournament::TournamentRankData player(manager.PlayerName(), manager.Player().Rank, 0, 0, 0, {}, flag);
    // The tier is handed over together with the one before it by index: for tier 3, 3 and 2.
    co_await _rankView->PopulateRewardList(std::move(rewards), _rankController->Rows(), player, tier, tier - 1,
                                           _rankController->PointsForNextReward());
    // A ranking that came back empty was not reached: the list offers to try again.
    _rankView->ShowUpdateButton(_rankController->RankData().empty() && tier == -1);
    _viewTournament->ShowRankingView();
    EndRankingLoad();
}

// The common end of a load, reached both when LoadRanking() finishes and when a dismissal cuts it
// short.
void TournamentController::EndRankingLoad() {
    _isLoadingRanking = false;
    _viewTournament->ShowRankingView();
    _rankView->RemoveLoadingItem();
}

// Does nothing unless both the arsenal and its screen are set. The list is set before the
// selection, so that the weapon is selected among the prize weapons; with a null weapon no
// selection is made here.
void TournamentController::ViewWeaponsDetailsOnArsenal(WeaponData* weapon) {
    if (!_arsenal || !_screenArsenal) {
        return;
    }
    _arsenal->SetWeaponShowList(Manager().RewardRepository().AllWeapons());
    if (weapon) {
        _arsenal->SetSelectedWeapon(weapon);
    }
    _control->ShowScreen(_screenArsenal);
}

void TournamentController::OnPressTournamentRewardByTier() {
    _viewTournament->ShowRewardsPerTierView();
    // The tier rewards are filled in on the first visit, and later visits find the list as it is.
    if (!_rewardByTierView->IsFilled()) {
        Start(_rewardByTierView->PopulateRewardsList(Manager().RewardRepository().ScoreRewards()));
    }
}

// Brings the view, the manager, the app's selected level and the texts in line with the selected
// difficulty. It is called on opening, on a changed tournament and after a press on either
// difficulty button.
void TournamentController::UpdateLevelSettings() {
    TournamentManager& manager = Manager();
    const int last = manager.DifficultyCount() - 1;
    // With 3 levels a selection of 5 gives 2. With no levels last is -1, and the inner max keeps
    // the upper bound at 0, as std::clamp needs bounds in order; d is then 0, which is above last,
    // so no level is taken. The static selection itself is left unchanged.
    const int d = std::clamp(_selectedDifficultyLevel, 0, std::max(last, 0));
    _viewTournament->OnChangedDifficulty(d, last);
    // A week without levels leaves nothing to select, and the panel shows no energy to spend.
    _currentSelectedTournamentLevel = d <= last ? manager.Levels()[d] : nullptr;
    manager.SetDifficultyLevel(d);
    // The difficulty's data and the level are looked up separately and either may be null: the
    // target score is set only with both, while the texts need only the data.
    const TournamentDifficultyData* difficulty = manager.GetDifficultyData(d);
    if (_currentSelectedTournamentLevel) {
        App::SetSelectedLevel(_currentSelectedTournamentLevel);
        if (difficulty) {
            manager.SetCurrentLevelTargetScore(difficulty->TargetScore());
        }
    } else {
        engine::Log::Warning("The selected tournament level is null!");
    }
    if (difficulty) {
        const std::string name = widgets::Localization::Get(difficulty->DifficultyNameKey());
        _missionView->Set(widgets::Localization::Format(_tournamentTargetScoreKey, difficulty->TargetScore()),
                          difficulty->TargetScore(), name,
                          _currentSelectedTournamentLevel ? _currentSelectedTournamentLevel->EnergyCost() : 0);
        _difficultyText->SetText(engine::ToUpper(widgets::Localization::Format("TournamentPlayButton", name)));
    }
}

void TournamentController::OnPressIncreaseDifficulty() {
    // Stops at the last level: with 3 levels, pressing at 2 stays at 2. The analytics event is
    // sent even when the press changed nothing.
    _selectedDifficultyLevel = std::min(_selectedDifficultyLevel + 1, Manager().DifficultyCount() - 1);
    UpdateLevelSettings();
    Analytics::TournamentAnalytics::TournamentDifficultyChanged(_selectedDifficultyLevel);
}

void TournamentController::OnPressDecreaseDifficulty() {
    _selectedDifficultyLevel = std::max(_selectedDifficultyLevel - 1, 0);
    UpdateLevelSettings();
    Analytics::TournamentAnalytics::TournamentDifficultyChanged(_selectedDifficultyLevel);
}

// The download view is handed over before Cache(), so that the manager has it when caching begins.
// Without a view the week is cached all the same.
void TournamentController::DownloadWeek() {
    if (_download) {
        Manager().InjectDownloader(*_download);
    }
    Manager().Cache();
}

void TournamentController::OnUpdate() {
    TournamentManager& manager = Manager();
    // The button needs both a cached week and a manager that allows play, but the return label
    // follows the second alone. While the week is still being cached, the button is off and no
    // return time is shown.
    _viewTournament->SetStartMissionButtonEnabled(manager.IsCached() && manager.IsPlayButtonEnabled());
    if (manager.IsPlayButtonEnabled()) {
        _viewTournament->HideWorldOpsReturnLabel();
    } else {
        _viewTournament->SetWorldOpsReturnLabel(manager.EstimatedServerReturn());
    }
    // The next time starts at 0, so the first update writes the text without delay.
    if (engine::Time::Real() >= _nextTimeUpdate) {
        _nextTimeUpdate = engine::Time::Real() + TimeUpdateSeconds;
        _viewTournament->SetTimeLeft(widgets::Localization::Format(
            _tournamentTimeKey, VantorUtils::FormatTimeSpan(manager.TournamentTimeLeft())));
    }
}

// Besides reading, it repairs the app's selection: where that is missing or is no tournament
// level, the current one is put in its place. A tournament level already selected is kept. Callers
// must allow for null, as a week may have no levels.
engine::Ref<TournamentRepetitionLevelData> TournamentController::SelectedLevel() const {
    const engine::Ref<LevelData> selected = App::SelectedLevel();
    if (_currentSelectedTournamentLevel && (!selected || !selected->IsTournament())) {
        App::SetSelectedLevel(_currentSelectedTournamentLevel);
    }
    return App::SelectedLevel().As<TournamentRepetitionLevelData>();
}

// Either starts the mission, parks the start behind a popup, or tells the player that energy is
// short. An energy equal to the cost is enough: 5 of 5 starts. Without a level it does nothing,
// and reports nothing.
void TournamentController::StartTournamentMission() {
    const engine::Ref<TournamentRepetitionLevelData> level = SelectedLevel();
    std::string reason;
    if (level && Manager().Energy() >= level->EnergyCost()) {
        if (App::User()->IsUpgradeRecommended()) {
            // The start waits on the missions window's call. An earlier entry is removed first, so
            // that pressing twice does not start the mission twice.
            _missions->MissionStartCall.RemoveAll(this);
            _missions->MissionStartCall.Add(this, &TournamentController::TryStartTournamentMission);
            _missions->ShowUpgradeRecommended(true);
            reason = "UpgradeNeeded";
        } else {
            if (const engine::Ref<WeaponData> weapon = App::MissionWeapon()) {
                weapon->Request();
            }
            TryStartTournamentMission();
        }
    } else if (level && _buyEnergyView) {
        // When the popup closes with energy enough, the start goes on.
        _buyEnergyView->WillDismiss.RemoveAll(this);
        _buyEnergyView->WillDismiss.Add(this, [this](Window&) {
            // Removed before the start goes on, since StartTournamentMission() may add a new
            // listener, which a later removal would take away too. The level and the energy are
            // read again because both may have changed while the popup was open.
            _buyEnergyView->WillDismiss.RemoveAll(this);
            const engine::Ref<TournamentRepetitionLevelData> selected = SelectedLevel();
            if (_buyEnergyView->ShouldAutoStartMission() && selected && Manager().Energy() >= selected->EnergyCost()) {
                StartTournamentMission();
            }
            _buyEnergyView->SetTitle(widgets::Localization::Get(_buyEnergyMessageKey));
        });
        _buyEnergyView->ShowNotEnoughEnergy();
        reason = "OutOfEnergy";
    } else if (level) {
        // Without the energy popup there is nothing to buy from, so a plain dialog says why the
        // mission does not start.
        _dialogPopup->SetInfo("NoEnergyTitle", _notEnoughEnergyKey);
        _dialogPopup->Show();
        reason = "OutOfEnergy";
    }
    if (level) {
        // An empty reason stands for a start that met no obstacle here. A start that goes on after
        // the energy popup comes through this method again and is reported a second time.
        Analytics::TournamentAnalytics::TournamentMissionStartClicked(level.Pointer(), Manager().DifficultyLevel(),
                                                                      reason);
    }
}

void TournamentController::TryStartTournamentMission() {
    // The parked call serves for one start only. It is cleared before the cooldown check, so a
    // refused start leaves nothing behind that could fire later.
    _missions->MissionStartCall.RemoveAll(this);
    if (Manager().IsInCooldown()) {
        _dialogPopup->SetInfo(_errorProcessingReward, true);
        _dialogPopup->Show();
        _control->GoBack();
        return;
    }
    if (_currentSelectedTournamentLevel) {
        // Another level may have been selected in the app since the difficulty was set, and
        // OnWillStartMission() ignores a start whose selected level is not a tournament one.
        const engine::Ref<LevelData> selected = App::SelectedLevel();
        if (!selected || !selected->IsTournament()) {
            App::SetSelectedLevel(_currentSelectedTournamentLevel);
        }
        _missions->StartMission();
    }
}

// The missions window can tell of other missions too, so a start without a tournament level
// selected is left alone. For a tournament one, the menus are told to come back to the
// tournament's screen after the game, and the play is counted.
void TournamentController::OnWillStartMission() {
    if (!App::SelectedLevel() || !App::SelectedLevel()->IsTournament()) {
        return;
    }
    engine::Log::Info("OnWillStartMission: {}", _selectedDifficultyLevel);
    AppMenusNavigationInfo& navigation = App::MenusNavigationInfo();
    navigation.HasScreenToShowFromGame = true;
    navigation.SetNextScreenToShow(*_tournamentScreen);
    Manager().IncrementPlayCount();
}

}  // namespace quorrel::Menu
