/*
 * These components compare a setting with the player's test group, screen layout or remote
 * configuration, and several of them answer by switching their own object on or off. The two
 * choosers decide in OnEnable, so each activation decides afresh, while the reload and visual
 * switches read their configuration once, on creation or start. The axis component instead
 * brackets a choice that the player makes: enabling it opens the choice and disabling it closes
 * it.
 */
#include "game/shooter/view/switches.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/services/config/remote_config.h"
#include "game/shooter/aiming/big_screen_ui_ab_test.h"
#include "game/shooter/camera_movement.h"

namespace quorrel {
namespace {

using Ovix::Modules::RemoteConfig;

const engine::Registered<UnlockAndLockYAxisSetting, ABTestDynamicYEnabler, BigScreenUiChooser, ABReload,
                         ABTestVisualEnhancement>
    registered;

}  // namespace

void UnlockAndLockYAxisSetting::OnEnable() {
    App::SetYAxisIsSet(false);
}

void UnlockAndLockYAxisSetting::OnDisable() {
    // The camera may be absent when this object is disabled, and then there is no selection to
    // close.
    if (const auto camera = engine::Scenes::Find<Player::CameraMovement>()) {
        camera->CloseYAxisSelection();
    }
}

void ABTestDynamicYEnabler::Describe(engine::Type<ABTestDynamicYEnabler>& type) {
    type.Field("activeWithTest", &ABTestDynamicYEnabler::_activeWithTest);
}

void ABTestDynamicYEnabler::OnEnable() {
    // Equality serves both uses: with _activeWithTest false, the object stays for players outside
    // the test and switches itself off for those inside.
    Owner().SetActive(_activeWithTest == App::DynamicInvertY());
}

void BigScreenUiChooser::Describe(engine::Type<BigScreenUiChooser>& type) {
    type.Field("activeOnBigScreen", &BigScreenUiChooser::_activeOnBigScreen);
}

void BigScreenUiChooser::OnEnable() {
    Owner().SetActive(_activeOnBigScreen == BigScreenUiAbTest::UseBigScreenUi());
}

void ABReload::ReloadAnimationConfig::Describe(engine::Type<ReloadAnimationConfig>& type) {
    type.Field("animated", &ReloadAnimationConfig::animated);
}

void ABReload::Describe(engine::Type<ABReload>& type) {
    type.Field("On", &ABReload::On);
    type.Field("Off", &ABReload::Off);
}

const ABReload::ReloadAnimationConfig ABReload::ReloadAnimationConfig::Default;

ABReload::ReloadAnimationConfig ABReload::Config() {
    // The fallback is a fresh copy of Default and the result is returned by value, so callers can
    // change neither Default nor the stored section.
    return *RemoteConfig::Get("Reload", std::make_shared<ReloadAnimationConfig>(ReloadAnimationConfig::Default));
}

// One of the two lists runs, once; a later change of the configuration does not run the other.
void ABReload::OnCreate() {
    (Config().animated ? On : Off)();
}

void ABTestVisualEnhancement::CrossHairConfig::Describe(engine::Type<CrossHairConfig>& type) {
    type.Field("rain", &CrossHairConfig::rain);
    type.Field("newScope", &CrossHairConfig::newScope);
    type.Field("airParticles", &CrossHairConfig::airParticles);
    type.Field("volumetricLights", &CrossHairConfig::volumetricLights);
}

void ABTestVisualEnhancement::Describe(engine::Type<ABTestVisualEnhancement>& type) {
    type.Field("visualEnhancementType", &ABTestVisualEnhancement::_visualEnhancementType);
    type.Field("newCrossHair", &ABTestVisualEnhancement::_newCrossHair);
}

void ABTestVisualEnhancement::OnStart() {
    const CrossHairConfig config = *RemoteConfig::Get<CrossHairConfig>("VFX");
    switch (_visualEnhancementType) {
        case VisualEnhancementType::rain:
            Owner().SetActive(config.rain);
            break;
        case VisualEnhancementType::airParticles:
            Owner().SetActive(config.airParticles);
            break;
        case VisualEnhancementType::volumetricLights:
            Owner().SetActive(config.volumetricLights);
            break;
        case VisualEnhancementType::newScope:
            // Here the flag picks a texture, not visibility: when it is off, the object stays as
            // it is, with the texture its material already has.
            if (config.newScope) {
                Get<engine::Renderer>()->OwnMaterial()->SetMainTexture(_newCrossHair);
            }
            break;
    }
}

}  // namespace quorrel
