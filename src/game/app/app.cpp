/*
 * Sets up the game's root object, times play sessions across pauses and saves the game on the way
 * to the background or out. OnCreate does the set-up in one go through CreateRoot, and OnStart
 * then starts RunFirstFrame, which ends the splash. After a pause, ComeBack decides whether the
 * interrupted session goes on or a new one begins. The create lock and the quit flags are in
 * PerRun<ClassWide>(), apart from the object, while SessionLength and IsFirstSession need an
 * existing Instance().
 */
#include "game/core/app.h"

#include "engine/assets/bundle_cache.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundles.h"
#include "game/content/localization/language.h"
#include "game/core/edition.h"
#include "game/core/session_times.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/profile/profile_data.h"
#include "game/persistence/save_files.h"
#include "game/persistence/settings_file.h"
#include "game/publisher/zantho_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/application_events.h"
#include "game/services/analytics/level_events.h"
#include "game/services/config/remote_config.h"
#include "game/ui/loading/loading.h"

namespace quorrel {
namespace {

const engine::Registered<App> registered;

// A negative number takes time back out of the total, which ComeBack relies on.
void AddToTotalSessionTimes(double seconds) {
    engine::StoredSettings& settings = engine::Settings();
    settings.SetFloat(TotalSessionTimesKey, settings.GetFloat(TotalSessionTimesKey) + static_cast<float>(seconds));
}

}  // namespace

void App::Describe(engine::Type<App>& type) {
    type.Base<AppBase>();
    // The services beside and below the root ask for it while they are created.
    type.CreationOrder(-1000);
    type.Field("mainSceneName", &App::_mainSceneName).Required();
    type.Field("menusSceneName", &App::_menusSceneName).Required();
    type.Field("loading", &App::_loading).Required();
    type.Field("pausedMinutesThreshold", &App::_pausedMinutesThreshold);
    type.Field("debugUserId", &App::_debugUserId);
    type.Field("startMissionAudio", &App::_startMissionAudio);
    type.Field("userProfileData", &App::_userProfileData).Required();
}

App::App() = default;

App::~App() = default;

engine::Event<>& App::SessionStarted() {
    return Instance()->_sessionStarted;
}

void App::CreateSingleton() {
    // The lock is set before Create() runs, so a further call does nothing until UnlockCreate.
    if (!std::exchange(PerRun<ClassWide>().createLocked, true)) {
        Create();
    }
}

void App::UnlockCreate() {
    PerRun<ClassWide>().createLocked = false;
}

bool App::Quitting() {
    return PerRun<ClassWide>().quitting;
}

// Seconds since the last StartSession. Pauses too short to end the session are counted in.
float App::SessionLength() {
    return static_cast<float>(engine::Time::Real() - Instance()->_sessionStartTime);
}

bool App::IsFirstSession() {
    return Instance()->_isFirstSession;
}

void App::Restart() {
    engine::Scenes::Load("Resetter");
}

void App::ResetAllDataAndRestart() {
    engine::Settings().DeleteAll();
    SaveStoredSettings();
    engine::BundleCache::Clear();
    ResetUserId();
    StopSaving();
    SaveFiles::DeleteAll();
    Restart();
}

void App::CleanCacheAndQuit() {
    engine::BundleCache::Clear();
    PerRun<ClassWide>().forceQuit = true;
    Quit(false);
}

void App::OnCreate() {
    // A root that is not whole cannot run the game; what fails here is the game's own content.
    try {
        CreateRoot();
    } catch (const std::exception& error) {
        engine::Runtime::Current().Fail(error.what());
    }
}

void App::CreateRoot() {
    AppBase::OnCreate();
    // Comes before the steps that go through Instance(), such as GetABTestGroup and
    // HasBuildNumberChanged.
    SetInstance(this);
    ZanthoManager::Create();
    ConfigureDependencies();
    for (const ABTest test : engine::EnumValues<ABTest>()) {
        _abTestsGroups[test] = ABTestUnassigned;
    }
    _appState = GetAppStateForScene(engine::Scenes::Active()->Name());
    StartSession(true);
    ResolveUserId();
    LoadGame();
    // This step and the next assign no group but ABTestLegacy, at which UpdateABTestGroup returns
    // before it uses Analytics, which is created further down.
    CheckABTestOldUser();
    ResetSubscriptionIfUserHasMultSubEnabled();
    ReadSettings();
    RunOptions().notifyNewVersion = HasBuildNumberChanged() && !_isFirstSession;
    Start(CheckOpenCheats());
    Analytics::CreateSingleton();
    Ovix::Modules::RemoteConfig::Changed().Add(this, &App::OnRemoteConfigChanged);
    // SetABTestGroup applies a group when it changes, so groups that are already held are put in
    // force here.
    for (const ABTest test : engine::EnumValues<ABTest>()) {
        UpdateABTestGroup(test);
    }
    LocalizationManager::ApplyMainLanguage();
    FollowRegions();
    CheckBlacklistedIds();
}

void App::OnStart() {
    if (Instance() == this) {
        Start(RunFirstFrame());
    }
}

void App::OnUpdate() {
    if (_userProfile) {
        _userProfile->Update();
    }
}

engine::Routine App::RunFirstFrame() {
    UpdateLevelsConfig();
    if (_appState == AppState::Main) {
        co_await GotoMenusInternal(false, MenusScreen::Default, {});
    } else {
        // Turns the overlay black at once and fades in a routine of its own, so the splash is
        // removed without waiting for the fade.
        InitialFadeFromBlack();
        if (_appState == AppState::Menus) {
            ConfigureMenusDependencies(MenusScreen::Default, {});
        }
    }
    _loading->RemoveSplash();
    OnAppLateStart();
}

void App::StartSession(bool startUp) {
    _sessionStartTime = engine::Time::Real();
    if (!startUp) {
        Bundles()->DeleteUnusedBundles();
    }
    // Sent after the start time is set, so a listener that asks for SessionLength() gets that of
    // the new session.
    _sessionStarted();
}

void App::OnPause(bool paused) {
    if (paused) {
        GoToBackground();
    } else {
        ComeBack();
    }
}

void App::GoToBackground() {
    Analytics::DoPauseEvents();
    SaveGame();
    _pauseTime = engine::Time::Real();
    // For a session begun at 0 s, a pause at 100 s adds 100. A short pause takes the 100 out again
    // on return, and a pause at 200 s adds 200. After a long one the 100 stays and the new session
    // counts from zero.
    AddToTotalSessionTimes(SessionLength());
}

void App::ComeBack() {
    UpdateAudioEnabled();
    UpdateMusicEnabled();
    // The threshold is in minutes: with 5, a return after 300 s or more begins a new session.
    if (static_cast<float>(engine::Time::Real() - _pauseTime) >= _pausedMinutesThreshold * 60.0f) {
        _isFirstSession = false;
        StartSession(false);
    } else {
        Analytics::DoResumeEvents();
        // The session goes on, and its whole length is added again at the next pause.
        AddToTotalSessionTimes(-(_pauseTime - _sessionStartTime));
    }
}

void App::OnQuit() {
    PerRun<ClassWide>().quitting = true;
    SaveGame();
    AppBase::OnQuit();
}

void App::OnDestroy() {
    // A refused duplicate must not undo what belongs to the real root.
    if (_appState != AppState::None) {
        // When the game quits, the lasting flags go back to their defaults too; when the root is
        // destroyed for another reason, they are carried over and the rest are reset.
        Flags() = {.lasting = Quitting() ? ABTestFlags::Lasting() : Flags().lasting};
        RunOptions() = {};
        StopSaving();
    }
    if (_userProfile) {
        _userProfile->Clear();
    }
    AppBase::OnDestroy();
}

}  // namespace quorrel
