/*
 * Moves the game between scenes behind a fade and keeps the root's version record. LoadSceneAsync
 * starts ChangeScene on the root, which leaves the old scene, loads the new one while the screen
 * is covered, waits for added scenes and fades in. Additive loads run as routines of their own and
 * are tied to it by _additiveScenesLoading, while other code can hold back the fade through
 * SetExtraLoading. OnCreate has to run before HasBuildNumberChanged can give an answer.
 */
#include "game/core/app_base.h"

#include "engine/assets/assets.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/components/screen_overlay.h"
#include "game/core/edition.h"
#include "game/persistence/settings_file.h"
#include "game/services/device/build_info.h"

namespace quorrel::Framework {
namespace {

constexpr std::string_view LastRunVersionKey = "LastRunVersion";
constexpr std::string_view PreviousVersionKey = "PreviousVersion";

engine::Routine QuitAfter(engine::RoutineHandle fade) {
    // Quit passes an empty handle when there is no fade to wait for.
    co_await fade;
    engine::Runtime::Current().RequestQuit();
}

}  // namespace

void AppBase::Describe(engine::Type<AppBase>& type) {
    type.Field("emptySceneName", &AppBase::_emptySceneName).Required();
    type.Field("screenOverlay", &AppBase::_screenOverlay).Required();
    type.Field("loadingIndicator", &AppBase::_loadingIndicator).Required();
}

std::string AppBase::Version() {
    return QUORREL_VERSION;
}

std::string AppBase::BuildNumber() {
    const std::string number = Ovix::Core::BuildInfo::BuildNumber();
    return number.empty() ? "2901" : number;
}

std::string AppBase::AppId() {
    return "100000001";
}

bool AppBase::HasBuildNumberChanged() {
    // Goes by Version(), not BuildNumber(), so another build of the same version counts as
    // unchanged. The answer holds for the whole run, although TrackVersion has already stored the
    // new version.
    return Instance()->_lastRunVersion != Version();
}

bool AppBase::IsAudioMuted() {
    return Edition::Current().isAudioMuted;
}

void AppBase::Quit(bool fadeOut) {
    Instance()->Start(QuitAfter(fadeOut ? ScreenOverlay()->FadeToBlack(0.0f) : engine::RoutineHandle()));
}

engine::RoutineHandle AppBase::LoadSceneAsync(SceneChange change) {
    AppBase& root = *Instance();
    // The routine outlives this call, so it owns the change by value instead of referring to the
    // caller's.
    return root.Start(root.ChangeScene(std::move(change)));
}

engine::RoutineHandle AppBase::LoadSceneAdditiveAsync(std::string sceneName) {
    AppBase& root = *Instance();
    return root.Start(root.AddScene(std::move(sceneName)));
}

bool AppBase::ExtraLoading() {
    return Instance()->_extraLoading;
}

void AppBase::SetExtraLoading(bool loading) {
    // Without a root the call is dropped.
    if (const engine::Ref<App> root = Instance()) {
        root->_extraLoading = loading;
    }
}

engine::Ref<ScreenOverlay> AppBase::ScreenOverlay() {
    return Instance()->_screenOverlay;
}

void AppBase::InitialFadeFromBlack() {
    _screenOverlay->SetColor(engine::Colors::Black);
    Start([this]() -> engine::Routine {
        // Gives the first scene a frame to start its additive loads; otherwise the count could
        // still be 0 and the fade begin too early.
        co_await engine::NextFrame();
        co_await engine::While([this] { return _additiveScenesLoading > 0; });
        _screenOverlay->FadeFromBlack(0.0f);
    });
}

void AppBase::OnCreate() {
    Managed::OnCreate();
    engine::Scenes::Loaded().Add(this, [this](engine::Scene&, engine::LoadMode) { OnSceneLoaded(); });
    TrackVersion();
}

void AppBase::TrackVersion() {
    engine::Log::Info("App Version: {}", Version());
    engine::StoredSettings& settings = engine::Settings();
    // With no version stored, the default differs from the current one, so the run counts as a
    // change of version.
    _lastRunVersion = settings.GetString(LastRunVersionKey, "< 1.14.2");
    // If 1.0 is stored and 1.1 runs, 1.0 becomes the previous version and 1.1 the last. Further
    // starts of 1.1 write nothing, so the previous version stays 1.0.
    if (_lastRunVersion != Version()) {
        settings.SetString(PreviousVersionKey, _lastRunVersion);
        settings.SetString(LastRunVersionKey, Version());
    }
    _previousVersion = settings.GetString(PreviousVersionKey);
    // A full disk is no reason not to start.
    SaveStoredSettings();
}

void AppBase::OnSceneLoaded() {
    // The callback is taken out before it is called, so it runs once and may itself ask for
    // another scene without its new callback being lost.
    if (const std::function<void()> callback = std::exchange(_levelLoadedCallback, {})) {
        callback();
    }
}

engine::Routine AppBase::ChangeScene(SceneChange change) {
    _changingScene = true;
    // Clears the flag however the routine ends, by an exception too.
    const engine::Finally finished([this] { _changingScene = false; });
    co_await LeaveScene(change);
    co_await LoadBehindFade(change);

    // The new scene gets a frame to start its additive loads before they are waited for.
    co_await engine::NextFrame();
    co_await engine::While([this] { return _additiveScenesLoading > 0 || _extraLoading; });
    // Only once the scenes that the new one adds are in, so that what they have in common with the scene left
    // behind, such as the people's clips, is still loaded for them rather than read again.
    engine::Assets::UnloadUnused();
    if (change.progress) {
        change.progress(1.0f);
    }
    co_await engine::NextFrame();

    _loadingIndicator->SetActive(false);
    if (change.fadeIn) {
        co_await _screenOverlay->FadeFromBlack(0.0f);
    }
}

engine::Routine AppBase::LeaveScene(SceneChange change) {
    const engine::RoutineHandle fade =
        change.fadeOut ? _screenOverlay->FadeToBlack(change.fadeOutDelay) : engine::RoutineHandle();
    // Without this option the fade is not awaited here: it runs on while LoadBehindFade loads,
    // which saves time but keeps the old scene until the new one is activated.
    if (change.unloadCurrentFirst) {
        co_await fade;
        _screenOverlay->SetColor(engine::Colors::Black);
        _loadingIndicator->SetActive(true);
        // The empty scene takes the old one's place, so that the old and the new one need not be
        // in memory together.
        engine::Scenes::Load(_emptySceneName);
        co_await engine::NextFrame();
    }
}

engine::Routine AppBase::LoadBehindFade(SceneChange change) {
    // Set after LeaveScene is through, as loading the empty scene would otherwise use up the
    // callback.
    _levelLoadedCallback = change.loaded;
    const std::shared_ptr<engine::SceneLoad> load = engine::Scenes::LoadAsync(change.sceneName);
    load->SetAllowActivation(false);
    // A held load holds up all later ones, so it is released even if the root goes first.
    const engine::Finally release([load] { load->SetAllowActivation(true); });

    float reported = 0.0f;
    while (true) {
        if (load->Progress() != reported && change.progress) {
            change.progress(load->Progress());
        }
        reported = load->Progress();
        // The loop ends when the load has reached HeldProgress and the fade-out is over, whichever
        // is later. The indicator stays hidden until the fade is done.
        const bool fading = change.fadeOut && _screenOverlay->IsFading();
        if (!fading) {
            _loadingIndicator->SetActive(true);
            if (reported >= engine::SceneLoad::HeldProgress) {
                break;
            }
        }
        co_await engine::NextFrame();
    }

    if (change.fadeIn) {
        // Covers the switch even if there was no fade-out, so that the fade-in starts from black.
        _screenOverlay->SetColor(engine::Colors::Black);
    }
    load->SetAllowActivation(true);
    co_await engine::Until([load] { return load->IsDone(); });
    // If the load failed, the callback may still be waiting, and it must not run for some later
    // scene.
    _levelLoadedCallback = nullptr;
    // A scene that is not there leaves the game where it was; one that is there but does not load is broken content.
    if (!load->Failure().empty() && engine::Scenes::Exists(change.sceneName)) {
        engine::Runtime::Current().Fail(load->Failure());
    }
}

engine::Routine AppBase::AddScene(std::string sceneName) {
    // Counted until the load is done. With two scenes loading, the fade-in waits for the slower
    // one.
    ++_additiveScenesLoading;
    const std::shared_ptr<engine::SceneLoad> load =
        engine::Scenes::LoadAsync(std::move(sceneName), engine::LoadMode::Additive);
    co_await engine::Until([load] { return load->IsDone(); });
    --_additiveScenesLoading;
}

}  // namespace quorrel::Framework
