/*
 * Ends a mission: it takes a win or a failure, records it, shows the screens and popups that
 * follow, and handles the buttons that lead out of the level. Win() and Fail() share _hasEnded, so
 * whichever runs first settles the outcome. A win is recorded and saved, then goes through the
 * kill camera or straight to OnKillCamFinished(), which brings up the win screen and, if something
 * is due, the popup sequence. A failure fills the lost screen at once and shows it after a delay.
 * Retry and Next may be stopped by an offer, missing energy or a rating request before a level is
 * loaded.
 */
#include "engine/base/text.h"
#include "engine/physics/collider.h"
#include "game/campaign/new_city_popup.h"
#include "game/campaign/progress_level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/game_time.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/liveops/rating/app_rater.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/lost_mission.h"
#include "game/mission/screens/win_mission.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/level_events.h"
#include "game/services/analytics/subscription_events.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/kill_cam.h"
#include "game/shooter/weapon.h"
#include "game/store/energy/buy_energy.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/store/subscriptions/subscription_popup.h"
#include "game/tournament/tournament_buy_energy.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/profile/level_up.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/person.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

constexpr float ProgressReportSeconds = 0.3f;
constexpr float PopupDelaySeconds = 2;

// The reference is captured by value because the condition is polled after this function has
// returned.
engine::Wait WhileOpen(engine::Ref<engine::Component> popup) {
    return engine::While([popup] { return popup->Owner().IsActive(); });
}

/// After how many failures in a row the upgrade dialog shows again; a beginner sees it every time.
int UpgradeDialogInterval() {
    // Progress is read from the first region alone, whatever region the failed level belongs to.
    const RegionData& firstCity = *App::User()->Regions()[0];
    if (firstCity.NormalLevels().Top()->Number() <= 4) {
        return 1;
    }
    // With normal level 6 on top, a top special level of 2 gives an interval of 2, and one of 3
    // gives an interval of 3.
    return firstCity.SpecialLevels().Top()->Number() >= 3 ? 3 : 2;
}

}  // namespace

std::string LevelController::GetWinMessage() const {
    return UpperMissionText("Win");
}

void LevelController::Win(bool showKillCam) {
    // Sets the flag and tests its old value in one step, so a second win, or a win after a
    // failure, changes nothing.
    if (std::exchange(_hasEnded, true)) {
        return;
    }
    const engine::Ref<LevelData> level = Data();
    User::RegionList& regions = App::User()->Regions();
    _winMission->SetInfo(GetWinMessage(), level->MissionReward());
    // The listener is in place before the win is recorded, so an unlock raised by it is noted. The
    // popup is just filled here; ShowEndPopups() shows it later.
    const engine::ListenerId unlocking = regions.RegionUnlocked.Add(this, [this](RegionData& region) {
        _unlockedWorld = true;
        _screenManager->GetPopup<NewCityPopup>()->SetInfo(region.Title());
    });
    // Tournament levels are kept out of the start, win and lose events alike; Init() and SetFail()
    // make the same test.
    if (!level->IsTournament()) {
        Analytics::WinLevel(*level);
    }
    // Has to be read before level->Win(), since a level that has been won no longer tells whether
    // this was the first time.
    const bool firstWin = !level->IsCompleted();
    if (firstWin) {
        Analytics::CompletedLevel(*level);
    }
    level->Win();
    if (const auto special = level.As<SpecialLevelData>()) {
        App::User()->SetSpecialFinished(special);
    }
    regions.RegionUnlocked.Remove(unlocking);
    // The callback runs after this method has returned, so it holds its own reference to the
    // level.
    if (firstWin && !level->IsCountedByRepetition()) {
        CallAfter(ProgressReportSeconds, [level] { Analytics::LogPPStatus(*level); });
    }
    // Saved before anything is shown, so that nothing that goes wrong there can lose the reward.
    App::SaveGame();

    showKillCam ? ShowKillCam() : OnKillCamFinished();
    // With the kill camera this runs before OnKillCamFinished(), and without it afterwards, so
    // OnWin() can't rely on the win screen being up.
    OnWin();
}

void LevelController::ShowKillCam() {
    const Player::Hits& hits = _player->LastHits();
    // A win that no hit has brought about leaves the camera nothing to fly to.
    if (PlayerWeapon()->DisableKillcam() || hits.empty() || !hits.front().collider) {
        // Without the camera the win still ends through OnKillCamFinished(), just later by the
        // player's kill delay.
        _player->ShowFeedbacks();
        CallAfter(_player->KillDelay(), [this] { OnKillCamFinished(); });
        return;
    }
    _hud->ShowKillCam();
    _killCamInstance->Owner().SetActive(true);
    // Every person among the hits is marked, though the camera is aimed at the first hit alone. A
    // hit without a person is passed over.
    for (const Player::HitInfo& hit : hits) {
        if (hit.person) {
            hit.person->SetIsOnKillCam(true);
        }
    }
    _killCamInstance->Show(_player->Weapon()->Muzzle(), &hits.front().collider->Owner(), hits.front().localPoint);
    _player->ShowKillCam();
    SetState(LevelState::KillCam);
    _killCamInstance->Finished.Add(this, &LevelController::OnKillCamFinished);
}

void LevelController::OnKillCamFinished() {
    SetState(LevelState::Ended);
    // Win() and the delayed path also come here directly, when no listener was added; there is
    // then nothing to remove.
    _killCamInstance->Finished.RemoveAll(this);
    EventManager::ThrowEvent(EventManager::EventType::KillCamEnded);
    ShowWinScreen();
    LevelEnded();
}

void LevelController::ShowWinScreen() {
    // These end screens report whether they opened. On false the regular win screen follows, so
    // the player is not left without one.
    if ((Data()->IsTimeEvent() && ShowLimitedTimeEventEndScreen()) ||
        (Data()->IsTournament() && ShowTournamentEndScreen(true))) {
        return;
    }
    _screenManager->ShowScreen<GameScreen::WinChooser>();
    // Every popup of ShowEndPopups() needs its condition here as well, or it would not appear when
    // it is the only one due.
    if (_leveledUp || _unlockedWorld || RocketLauncherOfferDue() || DailyMissionOfferDue() || HeadshotTutorialDue()) {
        Start(ShowEndPopups());
    }
}

engine::Routine LevelController::ShowEndPopups() {
    // Locked until the last step, so that Next or Retry can't leave the level between two popups.
    _winMission->SetLockButtons(true);
    if (HeadshotTutorialDue()) {
        co_await ShowHeadshotTutorial();
    }
    // Called without a test because the offer checks for itself and returns at once when it isn't
    // due.
    co_await ShowDailyMissionOffer();
    if (_unlockedWorld) {
        co_await engine::Seconds(PopupDelaySeconds);
        _screenManager->ShowPopup<NewCityPopup>();
        co_await WhileOpen(_screenManager->GetPopup<NewCityPopup>());
        // Follows the city popup, which has been closed by now, so the two don't overlap.
        co_await ShowNewRegionOffer();
    }
    if (_leveledUp) {
        co_await engine::Seconds(PopupDelaySeconds);
        _screenManager->ShowPopup<LevelUp>();
    }
    co_await ShowRocketLauncherOffer();
    _winMission->SetLockButtons(false);
}

bool LevelController::HeadshotTutorialDue() const {
    const engine::Ref<HeadshotRewardBoost> boost = App::HeadshotRewardBoost();
    return Data()->RecentHeadshots() > 0 && boost && boost->IsEnabled() && !boost->ShowedTutorialPopup();
}

engine::Routine LevelController::ShowHeadshotTutorial() {
    // Marked and saved before the first wait, so the tutorial isn't repeated if the player leaves
    // while the reward is still counting.
    App::HeadshotRewardBoost()->SetShowedTutorialPopup(true);
    App::SaveGame();
    co_await engine::While([this] { return _winMission->IsCounting(); });
    const engine::Ref<Menu::DialogPopup> dialog = _screenManager->GetPopup<Menu::DialogPopup>();
    dialog->SetInfo("HeadshotPrizeTutorialPopup", true);
    _screenManager->ShowPopup<Menu::DialogPopup>();
    co_await WhileOpen(dialog);
}

void LevelController::Fail(const std::string& failMessage, bool isCheat) {
    if (std::exchange(_hasEnded, true)) {
        return;
    }
    SetFail(failMessage, isCheat);
    OnFail(failMessage);
    // In a tournament the lost screen is the fallback for when the tournament's own end screen
    // doesn't open.
    if (!Data()->IsTournament() || !ShowTournamentEndScreen(false)) {
        Start(ShowFailScreen());
    }
}

void LevelController::SetFail(const std::string& failMessage, bool isCheat) {
    if (_state == LevelState::KillCam) {
        _player->ShowFeedbacks();
    }
    SetState(LevelState::Ended);
    _result = MissionResultState::Fail;
    const std::string reason = failMessage.empty() ? "TargetLost" : failMessage;
    // The tip is chosen before Data()->Fail() runs, so it goes by the number of failures from
    // before this one.
    _lostMission->SetInfo(engine::ToUpper(widgets::Localization::Get(reason)), ChooseLostTip());
    // A cheat skips the level's own record of the failure; the lost screen and the analytics event
    // still get it.
    if (!isCheat) {
        Data()->Fail();
    }
    if (!Data()->IsTournament()) {
        Analytics::LoseLevel(*Data(), reason);
    }
}

std::string LevelController::GetLostTip() const {
    // The second tip needs both a text of its own in this mission and at least 2 recent failures.
    return MissionText(ExistsMissionText("LostTip2") && Data()->NumberOfRecentFails() > 1 ? "LostTip2" : "LostTip");
}

std::string LevelController::ChooseLostTip() const {
    // The general tip is used when ballistics are disabled, when the hint is switched off, or when
    // neither distance nor wind affects the shot.
    if (Edition::Current().disableBallistics || !_showWindDistanceTip || (!_useBallistics && _wind == 0)) {
        return GetLostTip();
    }
    // Without ballistics there must be wind here, so the tip is about wind. With ballistics, a
    // wind of 0 gives the distance tip and any other wind the combined one.
    return widgets::Localization::Get(!_useBallistics ? "WindTip" : _wind == 0 ? "DistanceTip" : "DistanceWindTip");
}

engine::Routine LevelController::ShowFailScreen() {
    co_await engine::RealSeconds(_failDelayTime);
    _screenManager->ShowScreen<GameScreen::LostMission>();
    LevelEnded();
    // Daily missions stop here, with no offer, subscription banner or upgrade advice.
    if (Data()->IsDaily()) {
        co_return;
    }
    // The subscription is tried just when no weapon dialog opened, so at most one of the two
    // appears.
    const bool offered = (!_playerWeaponOverride && ShowWeaponDialog()) || OfferSubscriptionAfterDefeat();
    const bool advised = IsUpgradeAdvised();
    _lostMission->SetShowUpgradeButton(advised);
    // The upgrade dialog uses the same popup as the weapon dialog, so it must not open after an
    // offer. With an interval of 3 it shows at 3 and 6 recent failures, but not at 4 or 5.
    if (advised && !offered && Data()->NumberOfRecentFails() % UpgradeDialogInterval() == 0) {
        ShowUpgradeDialog();
    }
}

bool LevelController::OfferSubscriptionAfterDefeat() {
    const engine::Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor();
    const engine::Ref<Menu::SubscriptionPopup> popup = _screenManager->GetPopup<Menu::SubscriptionPopup>();
    if (!subscription || !popup || !subscription->CanShowSubscriptionBannerAfterDefeat()) {
        return false;
    }
    Analytics::SetLastSubscriptionType(Analytics::SubscriptionType::SinglePlayerSubscription);
    Analytics::SetLastSubscriptionSource(Analytics::SubscriptionSource::FirstDefeatAfterRating);
    popup->Show();
    // Recorded only once the popup has been shown; the early return above leaves the banner
    // available for a later defeat.
    subscription->SetDisplayedBannerAfterDefeat(true);
    return true;
}

bool LevelController::IsUpgradeAdvised() const {
    // A weapon imposed by the mission is not the player's choice, so no upgrade is advised for it.
    return !Data()->IsCountedByRepetition() && !_playerWeaponOverride &&
           Data()->HasRecommendedWeaponParams(PlayerWeapon()->UpgradedParams());
}

void LevelController::ShowUpgradeDialog() {
    Menu::ButtonDialogPopup& dialog = *_screenManager->GetPopup<Menu::ButtonDialogPopup>();
    dialog.SetInfo("DialogUpgrade", true);
    // The dialog is shared: whichever way it closes, what it asked must not answer the next question too.
    RemoveDialogHandlers();
    dialog.Confirm.Add(this, &LevelController::OnGoUpgrades);
    dialog.Cancel.Add(this, &LevelController::OnDialogClosed);
    _screenManager->ShowPopup<Menu::ButtonDialogPopup>();
}

// A second tap during the fade must not spend energy again or change where it leads.
bool LevelController::IsLeaving() const {
    return App::Instance()->ChangingScene();
}

void LevelController::OnRetry() {
    if (IsLeaving()) {
        return;
    }
    // A tournament level runs on the tournament's own energy.
    const bool tournament = Data()->IsTournament();
    // One unit of tournament energy is enough. Below that the retry ends here, even if the level
    // has no popup to explain it.
    if (const engine::Ref<TournamentManager> manager = App::TournamentManager();
        tournament && manager && manager->Energy() < 1) {
        if (const engine::Ref<Menu::TournamentBuyEnergy> popup =
                _screenManager->GetPopup<Menu::TournamentBuyEnergy>()) {
            popup->ShowNotEnoughEnergy();
        }
        return;
    }
    // An offer that opens uses up this tap, and the player has to press again to retry.
    if (ShowWeaponOneTimeOffer()) {
        return;
    }
    // Energy equal to the cost passes: a cost of 2 is met by 2, while 1 opens the purchase popup.
    // FollowProfile() can call this method again once enough energy has arrived.
    if (!tournament && Data()->EnergyCost() > App::User()->Energy()) {
        _screenManager->GetPopup<Menu::BuyEnergy>()->ShowNotEnoughEnergy();
        return;
    }
    if (_result == MissionResultState::Win && AppRater::AskForRating(Data()->Number())) {
        return;
    }
    OnLevelRetry();
    App::PlayLevel(Data());
}

void LevelController::OnNext() {
    if (IsLeaving() || ShowWeaponOneTimeOffer()) {
        return;
    }
    // Special levels have their own rating request; either one, when shown, takes the place of
    // going on.
    const bool specOps = Data()->LevelType() == LevelData::Type::Special;
    if (specOps ? AppRater::AskForSpecOpsRating(Data()->Number()) : AppRater::AskForRating(Data()->Number())) {
        return;
    }
    FinishLevelRewardVideoInteractor& video = *App::FinishLevelRewardVideoInteractor();
    if (video.TryShowPopup()) {
        return;
    }
    // Reached only when the video popup did not open, so a tap that opened it is not reported as
    // moving on.
    video.OnNextPressed();
    TopBarUI::SetViewState(GameMode::Default);
    // While the tutorial keeps the menus closed, Next leads straight into the top normal level of
    // the first region.
    if (!App::User()->TutorialBlockMenuAccess()) {
        App::GotoMenus(MenusScreen::Hub);
        return;
    }
    User::RegionList& regions = App::User()->Regions();
    const engine::Ref<LevelData> next = regions[0]->NormalLevels().Top();
    regions.SetSelectedLevel(next);
    App::PlayLevel(next);
}

void LevelController::OnQuitLevel() {
    OnLevelQuit();
    App::GotoMenus(MenusScreen::Hub);
}

void LevelController::OnGoUpgrades() {
    // The lost screen's upgrade button leads here too, so there may be no dialog handlers to
    // remove.
    RemoveDialogHandlers();
    App::GotoMenus(MenusScreen::MissionUpgrades);
}

}  // namespace quorrel
