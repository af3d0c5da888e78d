#pragma once

#include <functional>
#include <string>

#include "game/core/singleton.h"

namespace quorrel {
class App;
}

namespace quorrel::Framework {

class ScreenOverlay;

/// How to go to another scene.
struct SceneChange {
    std::string sceneName;
    /// Called when the new scene's objects have been created, before they start.
    std::function<void()> loaded;
    /// Called with each new value, and with 1 at the end.
    std::function<void(float)> progress;
    /// Passes through the empty scene, so that the two scenes are never in memory together.
    bool unloadCurrentFirst = false;
    bool fadeOut = true;
    float fadeOutDelay = 0.0f;  // real seconds
    bool fadeIn = true;
};

/// The part of the application root that knows nothing of the game: the version, the scene loader and quitting.
class AppBase : public Ovix::AutoLoadManager<App> {
public:
    static void Describe(engine::Type<AppBase>& type);

    static std::string Version();
    static std::string BuildNumber();
    static std::string AppId();
    /// True for the whole of the first run, and of the first run after an update.
    static bool HasBuildNumberChanged();
    /// The version that ran before the last update.
    const std::string& PreviousVersion() const { return _previousVersion; }

    static bool IsAudioMuted();
    static void Quit(bool fadeOut);

    /// Replaces the open scenes behind a fade. It has no time-out, and does not refuse a second call: callers ask
    /// `ChangingScene` first. A scene that cannot be loaded is logged, and the old one comes back into view.
    static engine::RoutineHandle LoadSceneAsync(SceneChange change);
    bool ChangingScene() const { return _changingScene; }

    /// The loader does not fade in while such a load runs, or while extra loading is set.
    static engine::RoutineHandle LoadSceneAdditiveAsync(std::string sceneName);
    static bool ExtraLoading();
    static void SetExtraLoading(bool loading);

    static engine::Ref<Framework::ScreenOverlay> ScreenOverlay();
    /// Black at once, and a fade in as soon as no additive load runs.
    void InitialFadeFromBlack();

protected:
    void OnCreate() override;

private:
    void TrackVersion();
    void OnSceneLoaded();
    engine::Routine ChangeScene(SceneChange change);
    engine::Routine LeaveScene(SceneChange change);
    engine::Routine LoadBehindFade(SceneChange change);
    engine::Routine AddScene(std::string sceneName);

    std::string _emptySceneName = "EmptyScene";
    engine::Ref<Framework::ScreenOverlay> _screenOverlay;
    engine::Ref<engine::SceneObject> _loadingIndicator;

    std::string _lastRunVersion;
    std::string _previousVersion;
    std::function<void()> _levelLoadedCallback;
    bool _changingScene = false;
    int _additiveScenesLoading = 0;
    bool _extraLoading = false;
};

}  // namespace quorrel::Framework
