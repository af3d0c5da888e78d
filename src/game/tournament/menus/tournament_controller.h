#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {
class BundleDownloadStatusView;
class TopBarUI;
class WeaponData;
class TournamentManager;
class TournamentRepetitionLevelData;
namespace Game::Clans {
class ClansInteractor;
}
namespace Game::Tournament {
class TournamentRankController;
class TournamentRankView;
class TournamentRewardPerTierView;
class TournamentMissionInfoView;
}  // namespace Game::Tournament
}  // namespace quorrel

namespace quorrel::Menu {

class Arsenal;
class Control;
class DialogPopup;
class LoadingPopup;
class Missions;
class PlayerNameController;
class Screen;
class Tournament;
class TournamentBuyEnergy;
class TournamentRewardView;

/// The logic of the tournament's window. Each opening runs one chain: the first visit's tutorial, the player's name
/// registered on the tournament service, a pending rank prize to collect, the score synced, and the week's ranking.
/// A failure on the way says so in a dialog and leaves the screen. The other half picks the difficulty, each one a
/// level of the week, and starts it through the missions window on tournament energy.
class TournamentController : public engine::Component {
public:
    static void Describe(engine::Type<TournamentController>& type);

    void ControllerOnWillShow();
    void ControllerOnWillDismiss();
    void OnPressTournamentRanking();
    /// Fetches the ranking at once, as a pull on the list or its retry button asks.
    void OnPressTournamentRewardByPosition();
    void OnPressTournamentRewardByTier();
    /// The clan ranking, or the join-a-clan overlay for a player outside any clan.
    void OnPressClanRankingView();
    /// The one the menus handed the rank controller; none leaves the clan tab hidden.
    Game::Clans::ClansInteractor* ClansInteractor() const;
    /// A rank prize's rifle, among the tournament's prize rifles in the arsenal.
    void ViewWeaponsDetailsOnArsenal(WeaponData* weapon);
    void OnPressIncreaseDifficulty();
    void OnPressDecreaseDifficulty();
    void StartTournamentMission();
    void TryStartTournamentMission();
    /// The level to start: the selected difficulty's.
    engine::Ref<TournamentRepetitionLevelData> SelectedLevel() const;

private:
    void OnCreate() override;
    void FollowScreen(const Screen& screen) const;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    engine::Routine OpeningChain();
    /// Asks the player for a name, for a device that gives none. None when he closes the popup instead.
    engine::Routine AskName(std::shared_ptr<std::optional<std::string>> typed);
    engine::Routine LoadRanking();
    // The clan tab and the clan prize (tournament_controller_clans.cpp).
    /// Offers a pending clan prize and collects it; ends at once while clans are off.
    engine::Routine CheckClanRewards();
    engine::Routine LoadClanRanking();
    void OnPullToUpdate();
    void EndRankingLoad();
    /// With its default text and nothing on it that closes it, and the screen behind it out of reach.
    void ShowWaiting();
    /// Registers the name where the player is not registered, and renames him where he is, behind the waiting popup.
    void SendPlayerName(const std::string& name);
    /// From when the service allows the next rename, for the name popup to count down to.
    void HandNextNameChangeDate(engine::DateTime next);
    /// Shows the failure and leaves the screen.
    void Fail(bool serverError);
    void UpdateLevelSettings();
    void DownloadWeek();
    void OnWillStartMission();

    engine::Ref<Tournament> _viewTournament;
    engine::Ref<LoadingPopup> _popupLoading;
    engine::Ref<Control> _control;
    engine::Ref<Screen> _tournamentScreen;
    engine::Ref<Screen> _modStoreScreen;
    engine::Ref<BundleDownloadStatusView> _download;
    engine::Ref<DialogPopup> _dialogPopup;
    engine::Ref<TournamentRewardView> _popupReward;
    engine::Ref<TournamentBuyEnergy> _buyEnergyView;
    engine::Ref<Missions> _missions;
    engine::Ref<PlayerNameController> _playerNameController;
    engine::Ref<TopBarUI> _topBar;
    engine::Ref<widgets::Label> _difficultyText;
    engine::Ref<Game::Tournament::TournamentRankView> _rankView;
    engine::Ref<Game::Tournament::TournamentRankController> _rankController;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<Screen> _screenArsenal;
    engine::Ref<Game::Tournament::TournamentRewardPerTierView> _rewardByTierView;
    engine::Ref<Game::Tournament::TournamentMissionInfoView> _missionView;
    std::string _tournamentTimeKey;
    std::string _tutorialTournamentBeginTitle;
    std::string _tutorialTournamentBeginContent;
    std::string _tournamentTargetScoreKey;
    std::string _buyEnergyMessageKey;
    std::string _notEnoughEnergyKey;
    std::string _errorNoConnectionTitle;
    std::string _errorNoConnection;
    std::string _errorMaintenanceTitle;
    std::string _errorMaintenanceContent;
    std::string _errorProcessingReward;

    engine::Ref<TournamentRepetitionLevelData> _currentSelectedTournamentLevel;
    static inline int _selectedDifficultyLevel = -1;
    double _nextTimeUpdate = 0;  // real seconds
    engine::RoutineHandle _chain;
    engine::RoutineHandle _ranking;
    bool _isLoadingRanking = false;
    bool _hasClanRewards = false;
};

}  // namespace quorrel::Menu
