/*
 * Sets a mission up and runs it until it ends: picks the weapon, loads the interface, connects the
 * screens to the player and the controller, and handles start, pause and resume. OnCreate()
 * prepares what needs no interface; Init() then loads the interface scene, and ConnectEvents()
 * fills _screenManager, _hud and the win and lost screens, which the later steps use. The briefing
 * waits for OnStartMission(), which moves the state to Sniping, the one state that can be paused.
 * Profile events are followed throughout, and they leave flags and popup contents for the end of
 * the level.
 */
#include "engine/audio/audio_source.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/audio/menu_music.h"
#include "game/core/edition.h"
#include "game/core/game_time.h"
#include "game/liveops/ads/finish_level_reward_video_interactor.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/screens/lost_mission.h"
#include "game/mission/screens/win_mission.h"
#include "game/offers/ui/daily_mission_weapon_popups.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/analytics/level_events.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_focus.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/kill_cam.h"
#include "game/shooter/powerups/powerup_control.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/store/energy/buy_energy.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/paused.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/profile/level_up.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/weapons/weapon_data.h"
#include "game/world/quality/quality.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

constexpr float DialogDelaySeconds = 1.6f;
constexpr float BannedLevelSeconds = 2;

engine::Ref<LevelController> instance;

}  // namespace

engine::Ref<LevelController> LevelController::Instance() {
    return instance;
}

void LevelController::OnCreate() {
    App::Quality()->UseGameplayFrameRate();
    // Decided at creation from the player's progress, and not revised if that changes during the
    // mission.
    _showAimHelper = IsAimHelperDue();
    instance = this;
    PickMissionWeapon();
    _player = engine::Scenes::FindWithTag("Player")->Get<Player::CharacterShooter>();
    // Each level gets its own kill camera, created where the controller stands; ShowKillCam()
    // activates and aims it.
    _killCamInstance = engine::Instantiate(_killCam, {.position = Owner().Position(), .rotation = Owner().Rotation()});
    if (const engine::Ref<PiggyBankInteractor> piggyBank = App::PiggyBankInteractor()) {
        piggyBank->SubscribeLevelStateChanged(*this);
    }
}

// The helper is for levels where distance or wind matters, shortly after the player was taught
// either of them.
bool LevelController::IsAimHelperDue() const {
    const auto wasTaughtLately = [this](const std::string& levelId) {
        const engine::Ref<LevelData> tutorial = App::User()->Regions().FindUniqueIdLevel(levelId);
        if (!tutorial) {
            return false;
        }
        const int top = tutorial->Region()->NormalLevels().Top()->Number();
        // With a tutorial at level 10 and a count of 3, the helper shows while the region's top
        // level is 11, 12 or 13, but not at 10 or from 14 on.
        return tutorial->Number() < top && tutorial->Number() + _showHelperLevelCount >= top;
    };
    return (UseBallistics() || Wind() != 0) && !Data()->IsTournament() &&
           (wasTaughtLately(_distanceTutorialLevelId) || wasTaughtLately(_windTutorialLevelId));
}

void LevelController::PickMissionWeapon() {
    const LevelData::MissionInfo& mission = Data()->CurrentMissionInfo();
    // Remembered even when another weapon replaces it, because FollowProfile() compares later
    // selections with it.
    _playerSelectedWeapon = App::User()->SelectedWeapon();
    // A daily mission lends the rifle it chose, with all its upgrades.
    const bool daily = Data()->IsDaily() && App::DailyMission();
    if (daily) {
        _playerWeaponOverride = App::DailyMission()->CurrentDailyWeapon();
    } else if (mission.OverrideAlways() || !_playerSelectedWeapon) {
        // Also the fallback for a player with no weapon selected. In the remaining case no
        // override is set here and the player's own weapon is used.
        _playerWeaponOverride = mission.WeaponOverride();
    }
    // Only a weapon the player has none of is upgraded: ResetLentWeapon() resets the parts later,
    // which would cost an owner his own upgrades.
    _upgraded =
        _playerWeaponOverride && _playerWeaponOverride->Amount() == 0 && (daily || mission.OverrideIsUpgraded());
    if (_upgraded) {
        _playerWeaponOverride->MaximizeUpgrades();
    }
}

void LevelController::ResetLentWeapon() {
    // Clearing the flag while testing it makes a second call do nothing, so parts are reset at
    // most once per loan.
    if (std::exchange(_upgraded, false) && App::IsValid() && _playerWeaponOverride) {
        _playerWeaponOverride->ResetParts();
    }
}

void LevelController::OnDestroy() {
    // DisplayDialog() holds the scale at 0 while its dialog is open. If the level goes away
    // meanwhile, the next scene would otherwise start frozen.
    engine::Time::SetScale(1);
    TopBarUI::SetLocked(false);
}

engine::Routine LevelController::Init() {
    co_await App::LoadSceneAdditiveAsync("GameUI");
    // Gives the added scene one frame before ConnectEvents() looks up the screen manager and its
    // screens.
    co_await engine::NextFrame();
    GameTime::Resume();
    GameTime::SetTimeScale(1);

    EventManager::Instance()->NotifEvent.Add(this, &LevelController::HandleNotifEvent);
    ConnectEvents();
    // Must be set before the briefing, since every mission text is looked up by this code plus a
    // suffix.
    _lvCode = Data()->MissionCode();
    ShowBriefing();
    ShowDailyMissionWeapon();
    ShowClipSize();
    FollowProfile();
    // Only noted here; OnStartMission() acts on it once the player has begun.
    _isLevelBanned = App::IsLevelBanned(*Data());
    LevelLoaded();
    if (!Data()->IsTournament()) {
        Analytics::StartLevel(*Data());
    }
}

void LevelController::ConnectEvents() {
    // Comes first because the three methods below find their screens through it.
    _screenManager = engine::Scenes::Find<GameScreen::ScreenManager>();
    ConnectHudEvents();
    ConnectGamePlayEvents();
    ConnectMissioInfoEvents();
    // Set once every screen is connected and before OnEventsConnected(), which can therefore use
    // _hud and the win and lost screens.
    _isLoaded = true;
    OnEventsConnected();
}

void LevelController::ConnectHudEvents() {
    using Player::CameraMovement;
    using Player::CharacterShooter;
    _hud = _screenManager->GetScreen<GameScreen::HUD>();
    CharacterShooter* shooter = &*_player;
    CameraMovement* camera = &*shooter->CameraMovement();

    // Focus is optional on the player, as are the powerups below; without the component the button
    // just has no such effect.
    if (Player::CharacterFocus* focus = shooter->Get<Player::CharacterFocus>()) {
        _hud->FiredDown.Add(focus, &Player::CharacterFocus::FocusStart);
        _hud->FiredUp.Add(focus, &Player::CharacterFocus::FocusEnd);
    }
    _hud->FiredDown.Add(shooter, &CharacterShooter::ShootDown);
    _hud->FiredUp.Add(shooter, &CharacterShooter::ShootUp);
    camera->FireDown.Add(shooter, &CharacterShooter::ForceTouchShootDown);
    camera->FireUp.Add(shooter, &CharacterShooter::ForceTouchShootUp);
    _hud->ToggledZoom.Add(camera, &CameraMovement::IncreaseZoomLevel);
    _hud->Recalibrate.Add(camera, &CameraMovement::CalibrateAndReset);
    _hud->Paused.Add(this, &LevelController::OnPausePressed);
    _hud->AimBegin.Add(camera, &CameraMovement::AimBegin);
    _hud->AimEnd.Add(camera, &CameraMovement::AimEnd);
    shooter->CurrentAmmoChanged.Add(&*_hud, &GameScreen::HUD::SetAmmoInfo);
    if (Player::Powerup::PowerupControl* powerups = shooter->Get<Player::Powerup::PowerupControl>()) {
        _hud->ActivatePowerup.Add(powerups, &Player::Powerup::PowerupControl::ActivatePowerup);
    }
}

void LevelController::ConnectGamePlayEvents() {
    GameScreen::Paused& paused = *_screenManager->GetScreen<GameScreen::Paused>();
    paused.Resume.Add(this, &LevelController::OnResume);
    // The pause, win and lost screens share OnRetry(), which is why that method has to look at the
    // result before asking for a rating.
    paused.Retry.Add(this, &LevelController::OnRetry);
    paused.Menu.Add(this, &LevelController::OnQuitLevel);
}

void LevelController::ConnectMissioInfoEvents() {
    _screenManager->GetScreen<GameScreen::Briefing>()->StartMission.Add(this, &LevelController::OnStartMission);
    _winMission = _screenManager->GetScreen<GameScreen::WinChooser>();
    _winMission->Next.Add(this, &LevelController::OnNext);
    _winMission->Retry.Add(this, &LevelController::OnRetry);
    _lostMission = _screenManager->GetScreen<GameScreen::LostMission>();
    _lostMission->Retry.Add(this, &LevelController::OnRetry);
    _lostMission->Menu.Add(this, &LevelController::OnQuitLevel);
    _lostMission->Upgrade.Add(this, &LevelController::OnGoUpgrades);
}

void LevelController::FollowProfile() {
    User::Profile& profile = *App::User();
    profile.SelectedWeaponChanged.Add(this, [this](WeaponData* old, WeaponData* selected) {
        // Ignores a cleared selection, a change during a mission that imposes its weapon, and the
        // weapon already in use.
        if (selected && !_playerWeaponOverride && selected != _playerSelectedWeapon) {
            _playerSelectedWeapon = selected;
            ShowClipSize();
            MissionWeaponChanged(old, selected);
        }
    });
    profile.XPLevelChanged.Add(this, [this](int, int level, const RewardsData::Info& rewards) {
        _screenManager->GetPopup<LevelUp>()->SetInfo(level, rewards.HardCurrency());
        // The popup is filled now but shown by ShowEndPopups(), so gaining a level doesn't
        // interrupt the mission.
        _leveledUp = true;
    });
    profile.EnergyChanged.Add(this, [this](int old, int energy) {
        // Retries by itself when the purchase popup asked for it. With a cost of 2, a rise from 1
        // to 3 starts the level, while a drop from 3 to 2 does not, so spending energy can't
        // trigger it.
        if (_screenManager->GetPopup<Menu::BuyEnergy>()->ShouldAutoStartMission() && energy > old &&
            energy >= Data()->EnergyCost()) {
            OnRetry();
        }
    });
    profile.Regions().RegionLevelWillWin.Add(this, [this](RegionData&, LevelData::Type, LevelData& level) {
        // Mission and headshot rewards are reported as one sum: 100 and 20 give a single entry of
        // 120.
        Analytics::CurrencyVariation("Soft", "RewardEndLevel", level.MissionReward().SoftCurrency() + HeadshotsReward(),
                                     App::User()->SoftCurrency());
    });
}

void LevelController::ShowClipSize() const {
    // There may be no weapon at all, in which case the display is left as it is.
    if (PlayerWeapon()) {
        _hud->SetClipSize(PlayerWeapon()->UpgradedParamsMods().ClipSize());
    }
}

// The code and suffix are joined without a separator, so a code "M1" and the suffix "Win" look up
// "M1Win".
std::string LevelController::MissionText(std::string_view suffix) const {
    return widgets::Localization::Get(_lvCode + std::string(suffix));
}

std::string LevelController::UpperMissionText(std::string_view suffix) const {
    return engine::ToUpper(MissionText(suffix));
}

bool LevelController::ExistsMissionText(std::string_view suffix) const {
    return widgets::Localization::Exists(_lvCode + std::string(suffix));
}

void LevelController::ShowBriefing() {
    TopBarUI::SetViewState(GameMode::Default);
    GameScreen::Briefing& briefing = *_screenManager->GetScreen<GameScreen::Briefing>();
    briefing.SetInfo(UpperMissionText("Title"), UpperMissionText("Brief"), MissionText("BriefFull"));
    _screenManager->ShowScreen<GameScreen::Briefing>();
    briefing.SetStartButtonEnabled(true);
}

void LevelController::ShowPause() {
    _screenManager->GetScreen<GameScreen::Paused>()->SetInfo(UpperMissionText("Brief"), MissionText("BriefFull"));
    _screenManager->ShowScreen<GameScreen::Paused>();
}

void LevelController::OnStartMission() {
    SetState(LevelState::Sniping);
    _screenManager->ShowScreen<GameScreen::HUD>();
    EventManager::ThrowEvent(EventManager::EventType::MissionStart);
    _player->CameraMovement()->CalibrateAccelerometer();
    App::FinishLevelRewardVideoInteractor()->OnStartedMission();
    App::MenuMusic()->Stop();
    // Levels counted by repetition start without the objective line.
    if (!Data()->IsCountedByRepetition()) {
        _hud->ShowObjective(widgets::Localization::Format("PrimaryObjectiveHUDTitle", UpperMissionText("TargetDesc")));
    }
    Framework::AudioSourceExtensions::PlayOneShot(*Get<engine::AudioSource>(),
                                                  _startMissionLocalizedSounds.GetLocalizedSound(_startMissionSound));
    // The back key starts the mission from behind the popup too.
    if (_dailyMissionPopup) {
        _dailyMissionPopup->Dismiss();
    }
    if (_isLevelBanned) {
        Start(SkipBannedLevel());
    }
}

engine::Routine LevelController::SkipBannedLevel() {
    co_await engine::Seconds(BannedLevelSeconds);
    // A mission decided within the delay keeps its result; only an open one is turned into a win.
    if (_result == MissionResultState::None) {
        _result = MissionResultState::Win;
    }
}

void LevelController::OnPause(bool paused) {
    // Applies only to a mission in play. A false value does nothing, so the game stays paused
    // until the player resumes it.
    if (paused && _state == LevelState::Sniping && !GameTime::Paused()) {
        _hud->OnPausePressed();
    }
}

void LevelController::OnPausePressed() {
    // Also stops a second press, which would find the state already changed to Paused.
    if (_state != LevelState::Sniping) {
        return;
    }
    for (const engine::Ref<engine::AudioSource>& source : engine::Scenes::FindAll<engine::AudioSource>()) {
        // Only sources that are playing are stopped and remembered, so OnResume() doesn't start
        // sounds that were silent.
        if (source->IsPlaying()) {
            source->Pause();
            _pausedSounds.push_back(source);
        }
    }
    SetState(LevelState::Paused);
    ShowPause();
    GameTime::Pause();
}

void LevelController::OnResume() {
    SetState(LevelState::Sniping);
    // Empties the list while walking through it, so the next pause starts afresh. A source
    // destroyed in the meantime comes out as null and is skipped.
    for (engine::AudioSource* source : std::exchange(_pausedSounds, {})) {
        if (source) {
            // The position is read before playing and put back after, so a sound goes on from
            // where it was paused.
            const float position = source->Time();
            source->Play();
            source->SetTime(position);
        }
    }
    _screenManager->ShowScreen<GameScreen::HUD>();
    // The device may be held differently after a break, so the aim is calibrated again as at the
    // start.
    _player->CameraMovement()->CalibrateAccelerometer();
    GameTime::Resume();
}

// The key is taken by value because the coroutine outlives the call, and a reference could dangle
// after the delay.
engine::Routine LevelController::DisplayDialog(std::string key) {
    co_await engine::RealSeconds(DialogDelaySeconds);
    const engine::Ref<Menu::DialogPopup> dialog = _screenManager->GetPopup<Menu::DialogPopup>();
    dialog->SetInfo(key, true);
    _screenManager->ShowPopup<Menu::DialogPopup>();
    while (dialog->Owner().IsActive()) {
        // Set again every frame, so a change of scale made elsewhere can't leave the game running
        // behind the dialog.
        engine::Time::SetScale(0);
        co_await engine::NextFrame();
    }
    // Returns to normal speed, not to the scale that was in force before the dialog opened.
    engine::Time::SetScale(1);
}

}  // namespace quorrel
