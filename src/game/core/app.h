#pragma once

#include <map>
#include <string>

#include "game/core/app_base.h"
#include "game/core/app_services.h"
#include "game/core/app_state.h"
#include "game/core/app_switches.h"
#include "game/core/audio/audio_clip_info.h"

namespace widgets {
class Panel;
}

namespace quorrel {

class INotificationScheduler;
class LevelData;
class Loading;
class WeaponData;

namespace Ovix::Core {
class SaveDocument;
class SaveObject;
}  // namespace Ovix::Core

namespace User {
class Profile;
struct ProfileData;
}  // namespace User

/// The application root: cloned once from the template "App", and kept until the game quits or restarts. It owns the
/// session, the player's settings and every long-lived service, and moves the game between its scenes.
///
/// Its static functions create the root if there is none yet. Its source is split by concern, into "app_*.cpp".
class App final : public Framework::AppBase, public AppServices, public AppSwitches {
public:
    struct Config;
    struct LevelsConfig;

    static void Describe(engine::Type<App>& type);

    App();
    ~App() override;

    /// With the level's asset name and number, once it has faded in.
    static inline engine::Event<const std::string&, int> LevelLoaded;
    /// Once the menus have faded in.
    static inline engine::Event<> MenusLoaded;
    /// When the menus scene has been handed its services, before its objects start.
    static inline engine::Event<> OnDependenciesConfigured;
    static inline engine::Event<> OnABTestsChanged;
    static inline engine::Event<> OnSelectedLevelChanged;
    /// When the first scene after the splash is up.
    static inline engine::Event<> OnAppLateStart;
    static inline engine::Event<const std::string&> OnUserIdChanged;
    static inline engine::Event<const std::string&> OnNameChanged;
    /// Belongs to the present root.
    static engine::Event<>& SessionStarted();

    // Life and sessions: app.cpp.

    /// Only the first call does anything, until `UnlockCreate`.
    static void CreateSingleton();
    static void UnlockCreate();
    template <class T>
    static engine::Ref<T> CreateUnique() {
        return AppAccess::Unique<T>()();
    }
    static bool Quitting();
    /// Real seconds. A session ends with a long enough stay in the background.
    static float SessionLength();
    static bool IsFirstSession();
    /// Destroys the root and nearly all else, and starts again from the saved game.
    static void Restart();
    static void ResetAllDataAndRestart();
    /// Quits without saving.
    static void CleanCacheAndQuit();

    // Identity: app_identity.cpp.

    static std::string UserId();
    /// "1a2b-3c4d".
    static std::string UserIdShort();
    static void SetUserId(std::string id);
    static void ResetUserId();
    static std::string CreateUserId();
    static std::string GetUniqueUserId() { return CreateUserId(); }
    /// A name to offer a new player.
    static std::string TryGetDeviceUserName();
    static void TriggerNameChanged(const std::string& name) { OnNameChanged(name); }

    // Saving: persistence/app_save.cpp.

    /// The keys of the save's root.
    enum class SaveTag {
        UserProfile,
        Store,
        ABTestsGroups,
        Offers,
        BuildNumber,
        DailyBonus,
        DailyMission,
        UseTouchControl,
        StartupBanners,
        RemoteOffer,
        CustomPrefs,
        FinishLevelRewardVideoInteractor,
        TurnOnNotificationsOfferInteractor,
        Ads,
        CloudSaveReminderScheduler,
        HelpsToReachSecondCity,
        RewardBoostInteractor,
        TournamentManager,
        TimeLimitedEventInteractor,
        PricingTest,
        ModManager,
        MultiplayerManager,
        SinglePlayerSubscriptionInteractor,
        MultiplayerSubscriptionInteractor,
        GearManager,
        HapticShooter,
        Platforms,
        ClansInteractor,
        PiggyBankInteractor,
        WantedControl,
    };

    /// None if there is no root and none can be made.
    static engine::Ref<quorrel::User::Profile> User();
    static engine::Ref<quorrel::User::Profile> GetUserProfile() { return User(); }
    /// Whether the file was written. It is not before the game has loaded, nor once a restart is under way.
    static bool SaveGame();
    static Ovix::Core::SaveDocument CreateGameSaveDocument();
    /// Makes the document the saved game and restarts from it. If there is none, or it cannot be written, that is
    /// logged and the game goes on as it was.
    static bool SaveAndReset(const Ovix::Core::SaveDocument* document);
    /// Makes the next load report that it comes from the cloud.
    static void SetCloudSaveLogging();
    /// Offers the present state to the cloud save; the second lets it win over the cloud's copy first.
    static void UploadGame(bool solvingConflict);
    static void UploadLocalData(bool solvingConflict);

    // Scenes: app_scene_flow.cpp.

    static AppState State();
    static bool IsInGame() { return State() == AppState::Level; }
    AppState GetAppStateForScene(std::string_view sceneName) const;
    static GameMode CurrentGameMode();
    static void SetCurrentGameMode(GameMode mode);
    /// Dropped while a scene change runs.
    static void GotoMenus(MenusScreen screen = MenusScreen::Default, engine::Argument parameter = {});
    engine::RoutineHandle GotoMenusInternal(bool fadeOut, MenusScreen screen, engine::Argument parameter);
    /// Hides every panel of the interface, or shows them again.
    void HideAllUI();

    // Levels: app_levels.cpp.

    /// Fetches the level's content, counts the start, spends the energy and loads it. Dropped while a scene change
    /// runs. Whether the player can afford it is for the caller to check.
    static void PlayLevel(engine::Ref<LevelData> level);
    engine::RoutineHandle PlayLevelInternal(engine::Ref<LevelData> level, bool fadeOut);
    /// The one that the menus are about: the root's own choice while it has one, else the campaign's.
    static engine::Ref<LevelData> SelectedLevel();
    static void SetSelectedLevel(engine::Ref<LevelData> level);
    /// The menus offer a diamond for a video once the first city's ninth story mission or first Spec Ops is won.
    static bool ShowVideoBonusOnMenu();
    /// The one that was last started.
    static engine::Ref<LevelData> CurrentLevel();
    static void SetCurrentLevel(engine::Ref<LevelData> level);
    /// What the player would take into the selected level; none if they have no weapon and it lends none.
    static engine::Ref<WeaponData> MissionWeapon();
    /// The remote configuration has it won without playing.
    static bool IsLevelBanned(const LevelData& level);
    /// For developers: wins the first missions, grants the first rifle and goes to the menus.
    static void SkipTutorial();

    // The player's settings: app_settings.cpp.

    static bool AudioEnabled();
    static void SetAudioEnabled(bool enabled);
    static bool MusicEnabled();
    static void SetMusicEnabled(bool enabled);
    static bool PauseMusic();
    static void SetPauseMusic(bool paused);
    static void UpdateAudioListener();
    static bool InvertYAxis();
    static void SetInvertYAxis(bool inverted);
    static bool YAxisIsSet();
    static void SetYAxisIsSet(bool isSet);
    static void CloseYAxisChoice(bool inverted);
    static bool UseTouchControl();
    /// From then on the remote configuration no longer chooses for the player.
    static void SetUseTouchControl(bool touch);

    /// What the root remembers for this run only.
    struct Options {
        bool notifyNewVersion = true;
        bool notifyEnergyRecharged = true;
        bool notifyStoreDeliver = true;
        bool notifyDailyBonus = true;
        bool blockUseWeaponTiers = true;
        bool superiorTierWeaponsOnlyBuyableWithHard = true;
        bool useRepetitionNoRequired = false;
    };
    /// The defaults while there is no root.
    static Options& RunOptions();
    static bool NotifyNewVersion() { return RunOptions().notifyNewVersion; }
    static bool NotifyEnergyRecharged() { return RunOptions().notifyEnergyRecharged; }
    static bool NotifyStoreDeliver() { return RunOptions().notifyStoreDeliver; }
    static bool NotifyDailyBonus() { return RunOptions().notifyDailyBonus; }
    static bool BlockUseWeaponTiers() { return RunOptions().blockUseWeaponTiers; }
    static bool SuperiorTierWeaponsOnlyBuyableWithHard() { return RunOptions().superiorTierWeaponsOnlyBuyableWithHard; }
    static bool UseRepetitionNoRequired() { return RunOptions().useRepetitionNoRequired; }

    /// The features that the local notifications ask, in their order; a new list on each call. In the notifications'
    /// folder, beside what reads it.
    static std::vector<INotificationScheduler*> NotificationSchedulers();

    // A/B tests: app_ab_tests.cpp.

    static int GetABTestGroup(ABTest test);
    /// Applies the group if it differs from the present one. Groups below 1 switch nothing, on or off.
    static void SetABTestGroup(ABTest test, int group);
    /// Ends the tests that the configuration says are over, and draws a group for those that have none.
    void CheckABTests();
    static int CheckABFinish(ABTest test);
    static void ResetNewOffersTestToLegacy();
    /// A player past the first mission is no newcomer, whatever the save says.
    void CheckABTestOldUser();
    /// Keeps the player out of the tests for newcomers that have no group yet.
    void ResetNewUserOnlyTests();

    // The remote configuration: app_config.cpp.

    static Config GetConfig();
    static LevelsConfig GetLevelsConfig();
    void OnRemoteConfigChanged();

private:
    /// Outlasts a soft restart.
    struct ClassWide {
        bool createLocked = false;
        bool quitting = false;
        bool forceQuit = false;
        bool loaded = false;
        bool logCloudRecover = false;
        GameMode gameMode = GameMode::Default;
    };

    void OnCreate() override;
    void CreateRoot();
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

    void ConfigureDependencies();
    void ConfigureOfferWall();
    void StartSession(bool startUp);
    void GoToBackground();
    void ComeBack();
    void ResolveUserId();
    void CheckBlacklistedIds();
    void LoadGame();
    void NewGame();
    void CreateProfile();
    void Save(Ovix::Core::SaveObject& root, const Ovix::Core::SaveDocument& document);
    void Load(const Ovix::Core::SaveObject& root, const Ovix::Core::SaveDocument& document);
    /// Until the next root has loaded, so that this game cannot be written over what replaces it.
    static void StopSaving();
    void ReadSettings();
    void UpdateAudioEnabled() const;
    void UpdateMusicEnabled() const;
    engine::Routine RunFirstFrame();
    engine::Routine CheckOpenCheats();
    engine::Routine LoadLevel(engine::Ref<LevelData> level, bool fadeOut);
    void FollowRegions();
    static void UpdateLevelsConfig();
    engine::Routine LoadMenus(bool fadeOut, MenusScreen screen, engine::Argument parameter);
    void ConfigureMenusDependencies(MenusScreen screen, const engine::Argument& parameter);
    void UpdateABTestGroup(ABTest test);
    static int GetABTestRandomGroup(ABTest test);
    static void ResetSubscriptionIfUserHasMultSubEnabled();

    std::string _mainSceneName;
    std::string _menusSceneName;
    engine::Ref<Loading> _loading;
    float _pausedMinutesThreshold = 0.0f;
    std::string _debugUserId;
    Framework::AudioClipInfo _startMissionAudio;
    engine::Ref<quorrel::User::ProfileData> _userProfileData;

    engine::Event<> _sessionStarted;
    AppState _appState = AppState::None;
    std::string _userId;
    bool _isFirstSession = false;
    double _sessionStartTime = 0.0;  // real seconds
    double _pauseTime = 0.0;

    std::unique_ptr<quorrel::User::Profile> _userProfile;
    std::vector<std::string> _platforms;
    size_t _loadedSaveableCount = 0;

    bool _levelLoading = false;
    engine::Ref<LevelData> _selectedLevel;
    engine::Ref<LevelData> _currentLevel;
    std::vector<engine::Ref<widgets::Panel>> _panels;
    bool _uiHidden = false;

    bool _audioEnabled = true;
    bool _musicEnabled = true;
    bool _invertedYaxis = false;
    bool _yAxisIsSet = false;
    bool _useTouchControls = true;
    bool _isTouchControlsDetermined = false;

    std::map<ABTest, int> _abTestsGroups;
};

}  // namespace quorrel
