#pragma once

#include <string>
#include <vector>

#include "game/content/localization/sound_localization.h"
#include "game/mission/event_manager.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace quorrel {

class Hitable;
class KillCam;
class LevelData;
class LinkedWaypoint;
class OlympicLights;
class RunawayPoint;
class SimpleSceneObjectPool;
class WeaponData;
// clang-format off
namespace GameScreen { class HUD; class LostMission; class ScreenManager; class WinChooser; }
namespace Menu { class DailyMissionWeaponPopup; }
namespace Person { class Person; }
namespace Player { class CharacterShooter; }
namespace Wanted { class WantedTargetData; }
// clang-format on

/// Runs one mission, from its briefing to its result. Every level's scene holds one. A result is paid or counted once,
/// whatever comes after it. Its source is split by concern, into "level_controller_*.cpp".
class LevelController : public engine::Component {
public:
    enum class LevelState { Briefing = 0, Sniping = 1, KillCam = 2, Ended = 3, Paused = 4 };
    enum class MissionResultState { None = 0, Win = 1, Fail = 2 };
    template <class T>
    using List = std::vector<engine::Ref<T>>;

    static void Describe(engine::Type<LevelController>& type);
    /// None between levels.
    static engine::Ref<LevelController> Instance();
    /// The level being played.
    static engine::Ref<LevelData> Data();
    engine::Ref<LevelData> Level() const { return Data(); }

    /// With the previous state.
    engine::Event<LevelState> StateChanged;
    /// The screens are there, and the briefing shows.
    engine::Event<> LevelLoaded;
    engine::Event<> OnEventsConnected;
    /// With the number of targets left.
    engine::Event<engine::SceneObject&, int> TargetEliminated;
    engine::Event<engine::SceneObject&, int> TargetRemoved;
    engine::Event<> HeadshotScored;
    /// With the old weapon and the new.
    engine::Event<WeaponData*, WeaponData*> MissionWeaponChanged;
    engine::Event<> OnLevelRetry;
    engine::Event<> OnLevelQuit;
    engine::Event<> OnWin;
    /// With the reason's text key, which may be empty.
    engine::Event<const std::string&> OnFail;
    /// An end screen shows.
    engine::Event<> LevelEnded;

    // State, settings and registries: level_controller.cpp.
    LevelState State() const { return _state; }
    void SetState(LevelState state);
    MissionResultState MissionResult() const { return _result; }
    void SetMissionResult(MissionResultState result) { _result = result; }
    bool IsLoaded() const { return _isLoaded; }
    /// Game seconds spent sniping.
    float Timer() const { return _timer; }
    float TargetTime() const { return _targetTime; }
    void SetTargetTime(float seconds) { _targetTime = seconds; }

    const engine::Ref<Player::CharacterShooter>& Player() const { return _player; }
    /// None until the screens have loaded.
    const engine::Ref<GameScreen::HUD>& HUD() const { return _hud; }
    const engine::Ref<GameScreen::ScreenManager>& Screens() const { return _screenManager; }
    const engine::Ref<quorrel::KillCam>& KillCam() const { return _killCamInstance; }
    /// The weapon that the mission imposes, or else the player's.
    engine::Ref<WeaponData> PlayerWeapon() const;
    engine::Ref<engine::Camera> CurrentCamera() const;
    /// The share of the screen's width that the briefing's text covers.
    float SideBarProportion() const;

    bool UseBallistics() const;
    void SetUseBallistics(bool use);
    float DistanceScale() const;
    void SetDistanceScale(float scale) { _distanceScale = scale; }
    float Wind() const;
    void SetWind(float wind);
    float WindScale() const { return _windScale; }
    float ZoomMultiplier() const { return _zoomMultiplier; }
    bool ShowAimHelper() const { return _showAimHelper; }
    bool HighlightWindDistance() const { return _highlightWindDistance; }
    bool DisableWallBlood() const { return _disableWallBlood; }
    bool DisablePowerups() const { return _disablePowerups; }
    void SetDisablePowerups(bool disable) { _disablePowerups = disable; }
    bool HideWeaponAttachments() const { return _hideWeaponAttachments; }
    void SetHideWeaponAttachments(bool hide) { _hideWeaponAttachments = hide; }
    bool DisableWind() const { return _disableWind; }
    void SetDisableWind(bool disable) { _disableWind = disable; }
    bool HitKillEnabled() const { return _hitKillEnabled; }
    void SetHitKillEnabled(bool enabled) { _hitKillEnabled = enabled; }
    bool ShowWindDistanceTip() const { return _showWindDistanceTip; }
    void SetShowWindDistanceTip(bool show) { _showWindDistanceTip = show; }
    /// People apply these only above 0.
    float ScalePersonBodyColliders() const { return _scaleBodyColliders; }
    void SetScalePersonBodyColliders(float scale);
    float ScalePersonHeadColliders() const { return _scaleHeadColliders; }
    void SetScalePersonHeadColliders(float scale);

    SimpleSceneObjectPool& WallFxPool();
    SimpleSceneObjectPool& KillHitPool();
    void BlockInput(bool block) const;
    void BlockZoom(bool block) const;
    void BlockReload(bool block) const;
    void BlockAim(bool block) const;
    void BlockShoot(bool block) const;
    /// The start lights of the heads-up display.
    engine::Ref<quorrel::OlympicLights> OlympicLights() const;

    /// Nothing leaves the lists of people, flee points and waypoints, so an entry may be gone.
    const List<Person::Person>& PersonList() const { return _personList; }
    const List<Hitable>& HitableList() const { return _hitableList; }
    const List<RunawayPoint>& RunawayPoints() const { return _runawayPoints; }
    const List<LinkedWaypoint>& LinkedWaypoints() const { return _linkedWaypoints; }
    void RegisterPerson(Person::Person& person);
    void RegisterHitable(Hitable& hitable);
    void RemoveHitable(Hitable& hitable);
    void RegisterRunawayPoint(RunawayPoint& point);
    void RegisterLinkedWaypoint(LinkedWaypoint& waypoint);

    /// Those still to be eliminated.
    List<engine::SceneObject> TargetList() const { return _targets; }
    /// All that have ever been registered.
    int TargetCount() const { return _totalTargets; }
    void RegisterTarget(engine::SceneObject& target);
    /// Never wins the mission.
    virtual void OnTargetRemoved(engine::SceneObject& target);
    virtual void OnTargetEliminated(engine::SceneObject& target);
    bool IsLastTarget(const Person::Person& person) const;

    /// Announces a most-wanted criminal taken out.
    void WantedEliminated(const Wanted::WantedTargetData& target) const;

    int Headshots() const;
    int64_t HeadshotsReward() const;
    void ComputeHeadshot();

    // Starting, pausing and texts: level_controller_start.cpp.
    /// The text whose key is the mission's code followed by `suffix`.
    virtual std::string MissionText(std::string_view suffix) const;
    std::string UpperMissionText(std::string_view suffix) const;
    bool ExistsMissionText(std::string_view suffix) const;
    /// Stops the game for a message, 1.6 real seconds from now.
    engine::Routine DisplayDialog(std::string key);

    // The end: level_controller_end.cpp.
    virtual void Win(bool showKillCam);
    /// `failMessage` is a text key, or empty. A cheat is not counted against the player.
    virtual void Fail(const std::string& failMessage, bool isCheat);
    void OnRetry();
    virtual void OnNext();
    virtual void OnQuitLevel();
    void OnGoUpgrades();

protected:
    void OnCreate() override;
    void OnStart() override { Start(Init()); }
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDisable() override { ResetLentWeapon(); }
    void OnQuit() override { ResetLentWeapon(); }
    void OnDestroy() override;

    virtual engine::Routine Init();
    /// The win has been paid, or the failure counted.
    bool HasEnded() const { return _hasEnded; }
    const std::string& DistanceTutorialLevelId() const { return _distanceTutorialLevelId; }
    const std::string& WindTutorialLevelId() const { return _windTutorialLevelId; }
    virtual void ConnectEvents();
    virtual void ShowBriefing();
    virtual void ShowPause();
    virtual void OnStartMission();
    virtual void OnPausePressed();
    virtual void OnResume();
    virtual void HandleNotifEvent(const EventManager::Event& event);
    virtual std::string GetWinMessage() const;
    virtual std::string GetLostTip() const;
    virtual void OnKillCamFinished();
    virtual engine::Routine ShowFailScreen();
    /// Ends the level as failed, and counts it, showing nothing.
    void SetFail(const std::string& failMessage, bool isCheat);
    float FailDelayTime() const { return _failDelayTime; }
    /// The weapon offer due for this kind of level: whether a popup was shown.
    bool ShowWeaponOneTimeOffer();

private:
    float& WindField();
    void FailByKiller(engine::SceneObject* killer, std::string reason);
    engine::Routine DelayedWin();

    bool IsAimHelperDue() const;
    void PickMissionWeapon();
    void ResetLentWeapon();
    void ConnectHudEvents();
    void ConnectGamePlayEvents();
    void ConnectMissioInfoEvents();
    void FollowProfile();
    void ShowClipSize() const;
    engine::Routine SkipBannedLevel();

    void ShowKillCam();
    void ShowWinScreen();
    /// For a level of a time-limited event, in place of the win screen: level_controller_event.cpp. False if the
    /// level's screens or the event have none.
    bool ShowLimitedTimeEventEndScreen();
    /// Tournament levels: level_controller_tournament.cpp. False where the level has no such screen.
    bool ShowTournamentEndScreen(bool won);
    engine::Routine ShowEndPopups();
    std::string ChooseLostTip() const;
    bool IsUpgradeAdvised() const;
    /// The subscription's offer after a defeat, where it is allowed: whether it was shown.
    bool OfferSubscriptionAfterDefeat();
    void ShowUpgradeDialog();
    bool IsLeaving() const;

    // The offers: level_controller_offers.cpp.
    /// The suggestion after a defeat, in the button dialog: whether it was shown.
    bool ShowWeaponDialog();
    /// The new city's weapon after its popup, in the one-time offer popup; waits while that is open.
    engine::Routine ShowNewRegionOffer();
    /// Whether the rocket launcher's offer is due after this win.
    static bool RocketLauncherOfferDue();
    /// The rocket launcher's offer, last after a win, in the one-time offer popup; waits while that is open.
    engine::Routine ShowRocketLauncherOffer();
    /// The rifle a daily mission is played with, as the mission starts.
    void ShowDailyMissionWeapon();
    /// After a daily win, that rifle at the discount of the time tier reached, while the player lacks it.
    bool DailyMissionOfferDue() const;
    /// The first run with headshots once the headshot boost is on introduces its bar.
    bool HeadshotTutorialDue() const;
    engine::Routine ShowHeadshotTutorial();
    engine::Routine ShowDailyMissionOffer();
    void OnPressedMoreInfoOnRPG7();
    void OnGoArsenal();
    void OnDialogClosed();
    void RemoveDialogHandlers();

    bool _hideWeaponAttachments = false;
    std::string _distanceTutorialLevelId;
    std::string _windTutorialLevelId;
    bool _useBallistics = false;
    float _distanceScale = 0;
    float _abDistanceScale = 0;
    float _windScale = 0.1f;
    float _wind = 0;
    float _abWind = 0;
    float _missionTime = 0;  // game seconds; 0 is no limit
    bool _winOnTargetCountZero = true;
    bool _highlightWindDistance = false;
    engine::Ref<quorrel::KillCam> _killCam;
    Framework::AudioClipInfo _startMissionSound;
    AssetLocalization::SoundLocalization _startMissionLocalizedSounds;
    float _failDelayTime = 0;  // real seconds
    int _showHelperLevelCount = 3;
    bool _disableWallBlood = false;
    bool _showKillCamOnEndLevel = true;
    bool _disablePowerups = false;
    float _zoomMultiplier = 1;

    LevelState _state = LevelState::Briefing;
    MissionResultState _result = MissionResultState::None;
    /// Why the mission failed, as a text key.
    std::string _resultParameter;
    bool _winsThroughKillCam = false;
    /// Frames since the result was set.
    int _endingCounter = 0;
    /// The win has been paid, or the failure counted.
    bool _hasEnded = false;
    bool _isLoaded = false;
    float _timer = 0;
    float _targetTime = 0;
    List<engine::SceneObject> _targets;
    int _totalTargets = 0;
    List<Person::Person> _personList;
    List<Hitable> _hitableList;
    List<RunawayPoint> _runawayPoints;
    List<LinkedWaypoint> _linkedWaypoints;
    bool _leveledUp = false;
    bool _unlockedWorld = false;
    bool _isLevelBanned = false;
    bool _disableWind = false;
    float _scaleBodyColliders = 0;
    float _scaleHeadColliders = 0;
    bool _showWindDistanceTip = false;
    bool _hitKillEnabled = false;
    bool _showAimHelper = false;
    /// The lent weapon has been given all its upgrades for this mission.
    bool _upgraded = false;
    engine::Ref<WeaponData> _playerSelectedWeapon;
    engine::Ref<WeaponData> _playerWeaponOverride;
    engine::Ref<Player::CharacterShooter> _player;
    engine::Ref<quorrel::KillCam> _killCamInstance;
    engine::Ref<GameScreen::ScreenManager> _screenManager;
    engine::Ref<GameScreen::HUD> _hud;
    engine::Ref<GameScreen::WinChooser> _winMission;
    engine::Ref<GameScreen::LostMission> _lostMission;
    /// The daily mission's rifle, once it has been shown over the briefing.
    engine::Ref<Menu::DailyMissionWeaponPopup> _dailyMissionPopup;
    engine::Ref<SimpleSceneObjectPool> _wallFxPool;
    engine::Ref<SimpleSceneObjectPool> _killHitPool;
    List<engine::AudioSource> _pausedSounds;
    std::string _lvCode;
};

}  // namespace quorrel
