#pragma once

#include <functional>
#include <string>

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

namespace quorrel::Game::Multiplayer {
class MultiplayerManager;
class MultiplayerRankController;
}  // namespace quorrel::Game::Multiplayer

namespace quorrel::Menu {

class Arsenal;
class Control;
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

    void PresentCollectPopup(engine::Ref<RankingReward> reward, std::function<void()> afterCollect);
    void OnPressCollectReward();
    void CallDefaultAction();
    void ShowDisconnectedError();
    /// On the main thread's next turn: the error dialog with that text, and no waiting popup.
    void ShowConnectionError(const std::string& msgKey);

    void ShowRewardsView();
    void UpdateRank();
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

    engine::Routine SyncPlayer();
    engine::Routine CheckPlayerDependencies(std::function<void()> onFinish);
    engine::Routine CheckRewards();
    engine::Routine DownloadBundles();
    engine::Routine FillRankView();
    void ShowWaiting();
    void DismissWaiting();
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
    bool _hasRewards = false;
    bool _hasClanRewards = false;
    bool _rankFilled = false;
};

}  // namespace quorrel::Menu
