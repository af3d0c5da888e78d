#include "game/ar/ar_entry.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/ui/dialogs/dialogs.h"

namespace quorrel {
namespace {

using ModulesVantor::CameraPlugin::CameraAuthorization;

const engine::Registered<ARObjectEnabler, CameraAuthorization, ARButton> registered;

constexpr const char* MissionScene = "LudraARKitMissionScene";
constexpr const char* GearScene = "LudraARKitGearScene";
constexpr const char* MissingPermission =
    "Missing camera permission|GO TO SETTINGS|NO|Camera access is required to use Augmented Reality. Please enable "
    "camera permissions on app settings.";

}  // namespace

void CameraAuthorization::Describe(engine::Type<CameraAuthorization>& type) {
    type.Method("CheckPermission", &CameraAuthorization::CheckPermission);
    type.Method("CallAuthorizedCallback", &CameraAuthorization::CallAuthorizedCallback);
    type.Method("CallRejectedCallback", &CameraAuthorization::CallRejectedCallback);
}

bool ARInteractor::IsEnabled() const {
    return Edition::Current().augmentedReality;
}

void ARObjectEnabler::Describe(engine::Type<ARObjectEnabler>& type) {
    type.Field("object", &ARObjectEnabler::_object);
}

void ARObjectEnabler::OnStart() {
    if (_object && _interactor) {
        _object->SetActive(_interactor->IsEnabled());
    }
}

void ARButton::Describe(engine::Type<ARButton>& type) {
    type.Field("buttonPopup", &ARButton::_buttonPopup);
    type.Method("GoToARMission", &ARButton::GoToARMission);
    type.Method("GoToARGear", &ARButton::GoToARGear);
}

void ARButton::OnCreate() {
    const engine::Ref<CameraAuthorization> camera = App::CameraAuthorization();
    camera->Authorized.Add(this, &ARButton::OnAuthorized);
    camera->Rejected.Add(this, &ARButton::OnRejected);
}

void ARButton::OnDestroy() {
    if (App::IsValid()) {
        if (const engine::Ref<CameraAuthorization> camera = engine::Scenes::Find<CameraAuthorization>()) {
            camera->Authorized.RemoveAll(this);
            camera->Rejected.RemoveAll(this);
        }
    }
}

void ARButton::GoToARMission() {
    _mode = ARMode::Mission;
    App::CameraAuthorization()->CheckPermission();
}

void ARButton::GoToARGear() {
    _mode = ARMode::Gear;
    App::CameraAuthorization()->CheckPermission();
}

void ARButton::OnAuthorized() {
    // The dressed character that the gear scene shows comes with the gear itself; the scene stands empty till then.
    if (_mode == ARMode::Gear) {
        engine::Scenes::Load(GearScene);
    } else if (_mode == ARMode::Mission) {
        engine::Scenes::Load(MissionScene);
    }
}

void ARButton::OnRejected() {
    if (!_buttonPopup) {
        return;
    }
    _buttonPopup->Confirm.Add(this, &ARButton::OnConfirm);
    _buttonPopup->SetInfo(MissingPermission, true);
    _buttonPopup->Show();
}

void ARButton::OnConfirm() {
    _buttonPopup->Confirm.RemoveAll(this);
}

}  // namespace quorrel
