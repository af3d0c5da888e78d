/*
 * Drives the loading display: the objects for each platform, the repeating bar, the spinner and
 * the splash. The components work independently of each other on parts set up in the scene.
 * Loading resets its objects whenever it is enabled, while the bar and the spinner move on every
 * update.
 */
#include "game/ui/loading/loading.h"

#include "engine/assets/assets.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/picture.h"
#include "widgets/tween/tweener.h"

namespace quorrel {
namespace {

const engine::Registered<Loading, LoadingAnimator, LoadingProgress, Spinner, SplashTextureSetter> registered;

// Accepts null, since several of the fields passed here are not marked as required.
void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

void Loading::Describe(engine::Type<Loading>& type) {
    type.Field("splash", &Loading::_splash);
    type.Field("androidLoading", &Loading::_androidLoading).Required();
    type.Field("iOSLoading", &Loading::_iOSLoading);
    type.Field("chinaWarning", &Loading::_chinaWarning);
}

void Loading::RemoveSplash() {
    if (!_splash) {
        return;
    }
    for (const widgets::Picture* picture : _splash->GetAllInChildren<widgets::Picture>(engine::Inactive::Include)) {
        // Must come before the destruction below, which takes away the pictures through which the
        // textures are found.
        engine::Assets::Unload(picture->Texture());
    }
    engine::DestroyImmediate(_splash);
}

void Loading::OnEnable() {
    for (widgets::Tweener* tweener : Owner().GetAllInChildren<widgets::Tweener>()) {
        tweener->Restart();
    }
    Show(_chinaWarning, false);
    Show(_androidLoading, true);
    Show(_iOSLoading, false);
}

void LoadingAnimator::Describe(engine::Type<LoadingAnimator>& type) {
    type.Field("velocity", &LoadingAnimator::_velocity);
    type.Field("progressBar", &LoadingAnimator::_progressBar).Required();
}

void LoadingAnimator::OnUpdate() {
    const float value = _progressBar->Value() + engine::Clamp01(_velocity * 0.01f);
    // Starts again from empty on reaching full: with a velocity of 5, a bar at 0.5 goes to 0.55,
    // while one at 0.97 would reach 1.02 and so goes to 0.
    _progressBar->SetValue(value < 1.0f ? value : 0.0f);
}

void LoadingProgress::Describe(engine::Type<LoadingProgress>& type) {
    type.Field("android", &LoadingProgress::_android).Required();
    type.Field("others", &LoadingProgress::_others);
}

void LoadingProgress::OnCreate() {
    Show(_android, true);
    Show(_others, false);
}

void Spinner::Describe(engine::Type<Spinner>& type) {
    type.Field("EulersPerSecond", &Spinner::EulersPerSecond);
}

void Spinner::OnUpdate() {
    // Scaled by the frame's duration, so the speed does not depend on the frame rate: 90 a second
    // over 0.02 seconds gives 1.8.
    Owner().Rotate(EulersPerSecond * engine::Time::Delta());
}

void SplashTextureSetter::Describe(engine::Type<SplashTextureSetter>& type) {
    type.Field("splashAndroid", &SplashTextureSetter::_splashAndroid).Required();
}

void SplashTextureSetter::OnStart() {
    Get<widgets::Picture>()->SetTexture(_splashAndroid);
}

}  // namespace quorrel
