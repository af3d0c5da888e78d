#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace quorrel {

namespace Menu {
class ButtonDialogPopup;
}

/// Whether the augmented-reality mode is offered. Made once by the application root.
class ARInteractor {
public:
    /// The edition's switch.
    bool IsEnabled() const;
};

/// Shows its object in the menus only while the mode is offered. One that the menus' resolver gave no interactor
/// leaves its object as it is.
class ARObjectEnabler : public engine::Component {
public:
    static void Describe(engine::Type<ARObjectEnabler>& type);

    void SetArInteractor(const ARInteractor* interactor) { _interactor = interactor; }

private:
    void OnStart() override;

    engine::Ref<engine::SceneObject> _object;
    const ARInteractor* _interactor = nullptr;
};

}  // namespace quorrel

namespace quorrel::ModulesVantor::CameraPlugin {

/// Asks for the camera. On this platform the answer is yes, at once; a platform with a dialog answers later through
/// `CallAuthorizedCallback` or `CallRejectedCallback`, on the main thread.
class CameraAuthorization : public engine::Component {
public:
    static void Describe(engine::Type<CameraAuthorization>& type);

    engine::Event<> Authorized;
    engine::Event<> Rejected;

    void CheckPermission() { CallAuthorizedCallback(); }
    void CallAuthorizedCallback() { Authorized(); }
    void CallRejectedCallback() { Rejected(); }
};

}  // namespace quorrel::ModulesVantor::CameraPlugin

namespace quorrel {

/// A menu button into the augmented-reality mode. It asks for the camera, and goes to its scene once allowed; when
/// refused, a popup offers the system's settings. Only the button that was pressed answers the permission. The gear
/// button takes a copy of the player's dressed character along, kept across the load and hidden at scale 0, for the
/// gear scene to stand on its surface; without a character to copy, that scene stands empty.
class ARButton : public engine::Component {
public:
    enum class ARMode { None = 0, Gear = 1, Mission = 2 };

    static void Describe(engine::Type<ARButton>& type);

    void GoToARMission();
    void GoToARGear();
    ARMode Mode() const { return _mode; }
    /// The copy taken to the gear scene, or none.
    const engine::Ref<engine::SceneObject>& Character() const { return _character; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnAuthorized();
    void OnRejected();
    void OnConfirm();
    engine::Routine GoToGearScene();
    void TakeCharacter();

    engine::Ref<engine::SceneObject> _gearCharacter;
    engine::Ref<Menu::ButtonDialogPopup> _buttonPopup;
    engine::Ref<engine::SceneObject> _character;
    engine::RoutineHandle _goingToGear;
    ARMode _mode = ARMode::None;
};

}  // namespace quorrel
