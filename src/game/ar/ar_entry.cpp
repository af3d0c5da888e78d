/*
 * Leads from the menus into the two augmented-reality scenes. A press on an ARButton stores the
 * mode and asks CameraAuthorization, whose event comes back to OnAuthorized or OnRejected. The
 * mission loads its scene directly, while the gear path may first wait for models and then takes a
 * copy of the character along. ARObjectEnabler separately shows or hides an object by the
 * edition's switch.
 */
#include "game/ar/ar_entry.h"

#include "engine/scene/routine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/store/gear_view.h"
#include "game/liveops/notifications/notifications.h"
#include "game/ui/dialogs/dialogs.h"

namespace quorrel {
namespace {

using ModulesVantor::CameraPlugin::CameraAuthorization;

const engine::Registered<ARObjectEnabler, CameraAuthorization, ARButton> registered;

constexpr const char* MissionScene = "LudraARKitMissionScene";
constexpr const char* GearScene = "LudraARKitGearScene";
// The gear scene's manager looks the copy up by this name, from a constant of its own in
// ar_managers.cpp; the two must stay equal.
constexpr const char* CharacterName = "CustomCharacter";
// Four parts divided by bars in a single string. The two literals are joined as they stand, so the
// space after "enable" is needed.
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
    // Runs once, so the interactor has to be set beforehand.
    if (_object && _interactor) {
        _object->SetActive(_interactor->IsEnabled());
    }
}

void ARButton::Describe(engine::Type<ARButton>& type) {
    type.Field("gearCharacter", &ARButton::_gearCharacter);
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
    // At teardown the root or the camera component may already be gone, so both are checked before
    // the handlers are removed.
    if (App::IsValid()) {
        if (const engine::Ref<CameraAuthorization> camera = engine::Scenes::Find<CameraAuthorization>()) {
            camera->Authorized.RemoveAll(this);
            camera->Rejected.RemoveAll(this);
        }
    }
}

void ARButton::GoToARMission() {
    // The mode must be set before the check: CheckPermission here raises Authorized within the
    // call, and OnAuthorized would otherwise see the earlier mode.
    _mode = ARMode::Mission;
    App::CameraAuthorization()->CheckPermission();
}

void ARButton::GoToARGear() {
    _mode = ARMode::Gear;
    App::CameraAuthorization()->CheckPermission();
}

void ARButton::OnAuthorized() {
    // The event reaches every subscribed button. One that was never pressed still has the mode
    // None, which matches neither branch.
    if (_mode == ARMode::Gear) {
        // A second press while the first waits for the gear's models would take a second copy along.
        if (!_goingToGear.IsRunning()) {
            _goingToGear = Start(GoToGearScene());
        }
    } else if (_mode == ARMode::Mission) {
        engine::Scenes::Load(MissionScene);
    }
}

engine::Routine ARButton::GoToGearScene() {
    // The gear store's character wears the outfit only once the store has shown; dress it as the store would, once
    // the gear's models on the device are loaded. Without them it goes as it is.
    const engine::Ref<Player::Gear::GearManager> gear = App::GearManager();
    // Waits only if the bundle is on the device and the request didn't return true. Gear that
    // isn't cached causes no wait, so the button never holds the player up for a download.
    if (gear && gear->IsBundleCached() && !gear->RequestBundle()) {
        co_await engine::Until(
            [gear] { return !gear || gear->IsBundleReady() || gear->Downloader().DownloadState().IsError(); });
    }
    TakeCharacter();
    engine::Scenes::Load(GearScene);
}

void ARButton::TakeCharacter() {
    // With no character to copy the scene is still loaded; with a copy already taken, no second
    // one is made.
    if (!_gearCharacter || _character) {
        return;
    }
    const auto view = _gearCharacter->GetInParents<Menu::Gear::GearView>(engine::Inactive::Include);
    if (const engine::Ref<Player::Gear::GearManager> gear = App::GearManager(); view && gear && gear->IsBundleReady()) {
        // Must come before the copy is made, because the copy takes the outfit the original wears
        // at that moment.
        view->ResetAllSlots();
    }
    _character = engine::Instantiate(*_gearCharacter);
    _character->SetName(CharacterName);
    _character->SetPosition(engine::Vector3(1.0f));
    // Hidden by size and not by deactivation, so that it can still be found by name.
    // VantorGearARManager::SetUpScene puts the scale back to 1.
    _character->SetLocalScale(engine::Vector3(0.0f));
    // The store hides its character between visits; the copy is found by name, which sees only active objects.
    _character->SetActive(true);
    // Without this the copy would go away with the menus scene when the gear scene loads.
    engine::Scenes::Keep(*_character);
}

void ARButton::OnRejected() {
    // With no popup assigned, a refusal has no visible effect.
    if (!_buttonPopup) {
        return;
    }
    _buttonPopup->Confirm.Add(this, &ARButton::OnConfirm);
    _buttonPopup->SetInfo(MissingPermission, true);
    _buttonPopup->Show();
}

void ARButton::OnConfirm() {
    if (const engine::Ref<Notifications> notifications = App::Notifications()) {
        notifications->OpenSettings();
    }
    // Detaches the handler, so a later confirmation of the popup doesn't open the settings for
    // this press again.
    _buttonPopup->Confirm.RemoveAll(this);
}

}  // namespace quorrel
