#pragma once

#include "engine/scene/component.h"

namespace engine {
class Texture;
}

namespace widgets {
class ProgressBar;
}

namespace quorrel {

/// The screen that the root shows while a scene loads. At first it also holds the splash.
class Loading : public engine::Component {
public:
    static void Describe(engine::Type<Loading>& type);

    /// For good, pictures and all.
    void RemoveSplash();

private:
    void OnEnable() override;

    engine::Ref<engine::SceneObject> _splash;
    engine::Ref<engine::SceneObject> _androidLoading;
    engine::Ref<engine::SceneObject> _iOSLoading;
    engine::Ref<engine::SceneObject> _chinaWarning;
};

/// Fills a bar over and over, to show that something is going on.
class LoadingAnimator : public engine::Component {
public:
    static void Describe(engine::Type<LoadingAnimator>& type);

private:
    void OnUpdate() override;

    float _velocity = 0.0f;  // per cent a frame
    engine::Ref<widgets::ProgressBar> _progressBar;
};

/// Shows the Android form of a progress indicator.
class LoadingProgress : public engine::Component {
public:
    static void Describe(engine::Type<LoadingProgress>& type);

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> _android;
    engine::Ref<engine::SceneObject> _others;
};

/// Turns its object about its own axes.
class Spinner : public engine::Component {
public:
    static void Describe(engine::Type<Spinner>& type);

    engine::Vector3 EulersPerSecond{0.0f};

private:
    void OnUpdate() override;
};

/// Gives the picture on its object the platform's splash.
class SplashTextureSetter : public engine::Component {
public:
    static void Describe(engine::Type<SplashTextureSetter>& type);

private:
    void OnStart() override;

    engine::Ref<engine::Texture> _splashAndroid;
};

}  // namespace quorrel
