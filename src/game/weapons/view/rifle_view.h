#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace quorrel {

class RifleViewPreset;
class TurnTable;
class WeaponData;
class WeaponDownloadStatus;
class WeaponStore;

/// The menus' one viewer of weapons: a model on a turntable, and a camera that flies between views of it.
/// A weapon whose bundles are not loaded is requested, and shown when they are. Parts go by name, such as "Scope".
class RifleView : public engine::Component {
public:
    static constexpr std::array<std::string_view, 6> GlowingParts{"Body",   "Scope", "Silencer",
                                                                  "Muzzle", "Clip",  "Ammo"};

    static void Describe(engine::Type<RifleView>& type);

    /// None empties the stand.
    void ShowWeapon(WeaponData* weapon);
    /// The model that shows, or none.
    const engine::Ref<WeaponStore>& StoreWeapon() const { return _weaponStoreInstance; }
    /// Attaches the parts that the player has bought.
    void UpdateData();
    /// Flies to the part, and then shows its next upgrade.
    void SetPartPreview(const std::string& partName);
    float PartDelayTime() const { return _partDelayTime; }

    /// A name that is no part means the whole weapon, turning freely.
    void SetView(std::string_view partName);
    void SetView(engine::SceneObject& view);
    void ResetView();
    /// While there is one, showing a weapon leaves the camera alone.
    void SetCustomView(engine::SceneObject* view, bool lock);
    /// Waits for a weapon to show. None means the popup camera.
    void SwitchToCamera(engine::Camera* camera, float angle, std::optional<float> fromAngle = {});
    void SwitchToMainCamera();
    bool HasFocus() const;
    void SetHasFocus(bool focus);

    void GlowWholeWeapon();
    /// If the part has nothing to light up, all of the weapon glows.
    void ShowUpgradeFeedback(std::string_view partName);
    void ResetUpgradeFeedback(std::string_view partName);
    void ResetGlows();
    std::vector<engine::Ref<engine::Material>> GetPartMaterials(std::string_view partName) const;

private:
    struct CameraSwitch {
        engine::Ref<engine::Camera> camera;
        float angle = 0;
        std::optional<float> fromAngle;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    void RemoveModel();
    void PlaceModel(WeaponData& weapon);
    void ActivateOnly(engine::Camera& camera) const;
    void MoveCamera();
    void ReadViewKeys();
    engine::Routine AttachPreview(std::string partName, engine::Ref<engine::SceneObject> partTemplate);
    engine::Routine Glow(std::vector<engine::Ref<engine::Material>> materials);
    void SetGlow(const std::vector<engine::Ref<engine::Material>>& materials, float strength) const;
    void SetGlowEffect(bool enabled) const;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Camera> _popupCamera;
    float _lookSpeed = 0;  // a second
    float _moveTime = 0;   // seconds
    engine::Ref<TurnTable> _turnTable;
    float _partDelayTime = 0;  // seconds
    engine::Ref<engine::SceneObject> _baseView;
    std::vector<engine::Ref<engine::Camera>> _cameras;
    std::vector<engine::Vector3> _lookAtOffset;  // one for each camera
    engine::Curve _upgradeFeedbackCurve;
    float _upgradeFeedbackSpeed = 1;  // a second
    engine::Color _upgradeFeedbackColor;
    engine::Ref<WeaponDownloadStatus> _weaponDownloadStatus;

    engine::Ref<engine::SceneObject> _targetView;
    engine::Ref<engine::SceneObject> _customView;
    engine::Vector3 _velocity{0.0f};
    engine::Ref<WeaponStore> _weaponStoreInstance;
    engine::Ref<RifleViewPreset> _currentViewPreset;
    engine::Ref<WeaponData> _weapon;
    engine::Ref<WeaponData> _pendingWeapon;
    std::optional<CameraSwitch> _scheduledSwitch;
    engine::RoutineHandle _preview;
};

}  // namespace quorrel
