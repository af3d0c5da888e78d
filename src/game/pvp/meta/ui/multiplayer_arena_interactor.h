#pragma once

#include <functional>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "game/pvp/meta/multiplayer_client.h"
#include "widgets/localization.h"

namespace quorrel {
class BundleDownloadStatusView;
class LevelData;
class RankingView;
class RankingReward;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Ovix::Modules {
class Matchmaker;
class MatchResult;
}  // namespace quorrel::Ovix::Modules

namespace quorrel::Game::Clans {
class ClanRankInfo;
class ClansInteractor;
}  // namespace quorrel::Game::Clans

namespace quorrel::Game::Multiplayer {
class ArenaNetworkController;
class MultiplayerManager;
class MultiplayerRankController;
}  // namespace quorrel::Game::Multiplayer

namespace quorrel::Menu {

class ArenaLoadingPopup;
class Arsenal;
class Control;
class ForceUpdatePopup;
class Missions;
class DialogPopup;
class LoadingPopup;
class PlayerNameController;
class PvpRewardPopup;
class Screen;
class Window;

namespace Multiplayer {
class MultiplayerArenaWindow;
class MultiplayerWindow;
}  // namespace Multiplayer

/// The arena screen's controller in the menus scene. On entering the screen it registers the player's name with the
/// ranking service (asking for one if the device has none), syncs the player's rank, offers a pending prize, then
/// runs the screen's default action; it fills the ranking tab and refreshes it on a pull, and keeps the start button
/// and the event's time left up to date.
///
/// Each call to the service runs under the waiting popup. A failed registration or sync shows the error dialog and
/// leaves the screen; a player whom the service does not know registers again.
class MultiplayerArenaInteractor : public engine::Component {
public:
    using ServerResponseMsg = Game::Multiplayer::AbstractMultiplayerClient::ServerResponseMsg;

    static constexpr const char* ServerDownErrorKey = "ErrorMaintenanceContent";

    // The match start (multiplayer_arena_interactor_match_start.cpp).
    enum class State : int32_t {
        Idle = 0,
        Cancelling = 1,
        Connecting = 2,
        Searching = 3,
        Joining = 4,
        LoadingLevel = 5
    };
    static constexpr int CONNECT_TO_SERVER_TIMEOUT_S = 15;
    static constexpr int CANCEL_MATCH_TIMEOUT_S = 15;
    static constexpr int JOIN_MATCH_TIMEOUT = 30;
    static constexpr const char* ZoomWarningTimeKey = "arena_weapon_zoom_warning";

    State CurrentState() const { return _currentState; }
    bool IsInCancelableState() const { return _currentState == State::Connecting || _currentState == State::Searching; }
    bool IsOnlineEnabled() const;
    void TryStartMission();
    void StartMatchSearch();
    void OnWaitingForMatch(float maxTimeout);
    void OnMatchMakerResult(Ovix::Modules::MatchResult& result);
    virtual void OnMatchMakeTimeout();
    void OnRemovedFromQueue();
    void OnMatchReadyServerResponse(bool success);
    void OnCancelMatchMakingRequest();
    void ForceReset();
    bool ShouldShowUpgradeRecommended() const;
    void SetNextZoomWarningTime();
    engine::DateTime NextZoomWarningPopupTime() const;
    const engine::Ref<Ovix::Modules::Matchmaker>& MatchMaker() const { return _matchMaker; }
    const std::string& NotStartedReason() const { return _notStartedReason; }
    /// Runs `onTimeout` once the real-time clock has reached `time`.
    static void CheckTimeout(float time, const std::function<void()>& onTimeout);
    /// Takes this controller off the matchmaker's notifications and the waiting popup's cancel.
    void UnregisterMatchMakerEvents();

    // Developer starts.
    /// Whether a start plays a practice match against a dummy opponent, with no matchmaking.
    bool DebugEditor() const { return _debugEditor; }
    /// Whether the developer overlay that switches it shows.
    bool ToggleDebug() const { return _toggleDebug; }
    /// A practice match against a dummy opponent, with no matchmaking.
    void SearchOpponentDebug();
    /// Test players join the online queue, so that a search meets one of them.
    void FillMatchmakingWithBots();
    /// Every test player leaves the online queue.
    void CancelMatchmakingBots();

    static void Describe(engine::Type<MultiplayerArenaInteractor>& type);

    static engine::Ref<Game::Multiplayer::MultiplayerManager> Manager();

    void OnWillShow();
    void OnWillDismissOnMainThread();
    void StartMission();

    void CheckNameRegistration();
    void SendPlayerName(const std::string& playername);
    void OnFinishRegisterName(ServerResponseMsg serverMsg, const std::string& newName);
    void OnFinishedRequestingNameChange(bool success, const std::string& newName, engine::DateTime nextReset);
    void OnRegistrationDone(bool success);
    void OnPlayerNameRegistrationDismiss(Window& window);
    void InitializePvpView();

    /// `squads`: the prize is for the squad's place, not the player's.
    void PresentCollectPopup(engine::Ref<RankingReward> reward, std::function<void()> afterCollect,
                             bool squads = false);
    void OnPressCollectReward();
    void CallDefaultAction();
    void ShowDisconnectedError();
    /// On the main thread's next turn: the error dialog with that text, and no waiting popup.
    void ShowConnectionError(const std::string& msgKey);

    void ShowRewardsView();
    void UpdateRank();

    // The clan tab and the clan prize (multiplayer_arena_interactor_clans.cpp).
    /// The one the menus handed the rank controller; none leaves the clan tab hidden.
    Game::Clans::ClansInteractor* ClansInteractor() const;
    /// Without a clan prize, runs `onFinish` at once; else offers the prize, and runs it once collected.
    void TryShowClanRewards(std::function<void()> onFinish);
    void OnPressCollectClanReward();
    void ShowClanRewardsView();
    void UpdateStartMissionButton();
    void UpdatePvpTime();
    void InitializeLevelData();
    void ChangeEnergyCost(int cost);
    void SetClanEnabled(bool enabled);
    void ViewWeaponsDetailsOnArsenal(engine::Ref<WeaponData> weaponFocus);
    /// The arsenal at the player's long-range rifle that hits hardest.
    void OnMaxWeaponMultiplierClicked();
    void ShowMultiplierTutorial();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;

    // The match start.
    void UpdateMatchStart();
    /// A pass of the engine's immediate-mode interface (multiplayer_arena_interactor_overlay.cpp).
    void LayoutDeveloperOverlay();
    engine::Routine StartMatchmaker(std::string playerId);
    engine::Routine WaitAndRequestMatchMakingCancel();
    void RequestMatchMakingCancel();
    void OnJoinTimeout();
    void OnCancelTimeout();
    void OnLevelLoadTimeout();
    void AttachMatchmaker();
    void ResetStates();
    void ShowConnectionError();
    void RegisterBuyEnergy();
    void UnregisterBuyEnergy();
    void BuyEnergyViewOnWillDismiss(Window& window);
    void OnScreenChanged(Screen& screen);
    void StartTheMatch(const std::string& matchId, const std::string& playerId, engine::Json opponents);
    /// Has the menus come back to the arena screen when the match is over.
    void ReturnToThisScreen();

    engine::Routine SyncPlayer();
    engine::Routine CheckPlayerDependencies(std::function<void()> onFinish);
    engine::Routine CheckRewards();
    engine::Routine DownloadBundles();
    engine::Routine FillRankView();
    engine::Routine CheckClanRewards();
    engine::Routine FillClanRankView();
    void UpdateClanTab();
    /// The player's clan's own row: its name, emblem and flag at its last known rank, with no points.
    Game::Clans::ClanRankInfo CreateEmptyClanData() const;
    /// The waiting popup, which the back key closes to leave the arena.
    void ShowWaiting();
    void DismissWaiting();
    void StopWaiting();
    void OnWaitingClosed(Window& popup);
    void RegisterNameInteractorEvents();
    void UnRegisterNameInteractorEvents();
    void Log(const std::string& message) const;

    engine::Ref<Multiplayer::MultiplayerWindow> _pvpWindow;
    engine::Ref<Multiplayer::MultiplayerArenaWindow> _arenaWindow;
    engine::Ref<LoadingPopup> _loadingPopup;
    engine::Ref<RankingView> _rankView;
    engine::Ref<PvpRewardPopup> _rewardWithWeaponPopup;
    engine::Ref<PvpRewardPopup> _rewardPopup;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<Screen> _screenArsenal;
    /// The arena's own screen, shown again on the return from a match.
    engine::Ref<Screen> _screenPvp;
    engine::Ref<PlayerNameController> _playerNameController;
    engine::Ref<BundleDownloadStatusView> _download;
    engine::Callbacks _delDefaultShowCall;
    engine::Ref<Game::Multiplayer::MultiplayerRankController> _multiplayerRankController;
    widgets::TextKey _errorNoConnectionTitle;
    widgets::TextKey _defaultErrorMsg;
    widgets::TextKey _pvpEventTimeLeftKey;
    widgets::TextKey _pvpDisconnectedError;

    engine::Ref<Control> _control;
    engine::Ref<DialogPopup> _dialogPopup;
    engine::Ref<LevelData> _pvpLevelData;
    /// A player whom the service no longer knows registers again, after 1 s, then 2 s; then the arena says it
    /// cannot reach the service and closes.
    static constexpr int MostRegistrationRounds = 2;
    static constexpr float FirstRegistrationRetrySeconds = 1;  // real seconds
    int _lostRegistrations = 0;
    engine::RoutineHandle _syncPlayer;
    bool _waiting = false;
    bool _hasRewards = false;
    bool _hasClanRewards = false;
    std::function<void()> _onAfterCollect;
    bool _rankFilled = false;

    engine::Ref<Missions> _missions;
    engine::Ref<ArenaLoadingPopup> _arenaLoadingPopup;
    engine::Ref<ForceUpdatePopup> _forceUpdatePopup;
    widgets::TextKey _buyEnergyMessageKey;
    widgets::TextKey _notEnoughEnergyKey;
    /// Developer switches: a start plays against a dummy opponent; an online search fills the queue with test players.
    bool _debugEditor = false;
    bool _testArenaOnline = false;
    bool _toggleDebug = false;
    State _currentState = State::Idle;
    engine::Ref<Ovix::Modules::Matchmaker> _matchMaker;
    engine::Ref<Game::Multiplayer::ArenaNetworkController> _networkController;
    /// The game server of the online match found.
    std::string _gameServerUrl;
    bool _hasMinimized = false;
    std::string _notStartedReason;
    float _startedMatchMakingSearchTime = 0;  // real seconds
    bool _wasCancelRequested = false;
    float _matchMakingTimeoutTime = -1;        // real seconds
    float _cancelMatchMakingTimeoutTime = -1;  // real seconds
};

}  // namespace quorrel::Menu
