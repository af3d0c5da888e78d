#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Camera;
}

namespace quorrel {

class WeaponData;
class WeaponDownloadStatus;
class WeaponStore;

/// Brings one weapon's model onto a stage of a popup, above the popup's widgets: it waits for the weapon's bundles,
/// plays the entrance clip on the slot, aims the camera at where the model comes to rest, and then turns it. All of it
/// runs on real time, so the model moves while a level is paused. Turned off, the camera and its picture hide, as when
/// another popup covers this one. It sits on the stage's object, beside its `Picture`.
class WeaponPresenter : public engine::Component {
public:
    struct ViewConfig {
        static void Describe(engine::Type<ViewConfig>& type);

        float cameraFov = 12;  // degrees
        engine::Vector2 lookOffset{0.0f};
    };

    static void Describe(engine::Type<WeaponPresenter>& type);

    /// Replaces the model; none clears the stage.
    void Present(WeaponData* weapon);
    const engine::Ref<WeaponData>& Weapon() const { return _weapon; }
    /// The weapon waits for its bundles.
    bool IsPending() const { return _weapon && !_instance; }
    const engine::Ref<WeaponStore>& Instance() const { return _instance; }

    /// The clip that brings the next model in; the slot's animation must hold it.
    void SetEntranceClip(std::string clip) { _entranceClip = std::move(clip); }

    bool CameraOn() const;
    void SetCameraOn(bool on);

private:
    void OnUpdate() override;

    engine::Routine PresentWeapon();

    engine::Ref<engine::SceneObject> _weaponSlot;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<WeaponDownloadStatus> _weaponDownloadStatus;
    /// One for each weapon category, from the long-range rifle on.
    std::vector<ViewConfig> _viewConfigs;
    std::string _entranceClip = "OneTimeOfferAnim";
    float _turnSpeed = 24;  // degrees a real second, once the entrance has ended

    engine::Ref<WeaponData> _weapon;
    engine::Ref<WeaponStore> _instance;
    engine::RoutineHandle _presenting;
};

}  // namespace quorrel
