#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/weapons/weapon_params.h"

namespace engine {
class Camera;
}

namespace quorrel {

class WeaponData;
class WeaponDownloadStatus;
class WeaponStore;

/// Frames one weapon's model for a popup or a card, with a camera of its own. A weapon whose bundles are not loaded is
/// requested, and shown when they are.
class WeaponView : public engine::Component {
public:
    struct ViewConfig {
        static void Describe(engine::Type<ViewConfig>& type);

        WeaponCategory weaponCategory = WeaponCategory::None;
        float cameraFov = 0;               // degrees for each unit of the model's width
        engine::Vector2 lookOffset{0.0f};  // in heights of the model
        float rotation = 0;                // degrees of yaw
    };

    static void Describe(engine::Type<WeaponView>& type);

    const engine::Ref<WeaponData>& Weapon() const { return _weapon; }
    /// One that the inventory does not list counts as none.
    void SetWeapon(WeaponData* weapon);

private:
    void OnCreate() override { UpdateBackground(); }
    void OnUpdate() override;

    void ShowWeapon();
    void UpdateBackground() const;
    void UpdateView() const;

    engine::Ref<engine::SceneObject> _weaponSlot;
    engine::Ref<engine::Camera> _camera;
    ViewConfig _defaultView;
    std::vector<ViewConfig> _viewOverrides;
    engine::Ref<WeaponDownloadStatus> _weaponDownloadStatus;
    engine::Ref<engine::SceneObject> _background;

    engine::Ref<WeaponData> _weapon;
    engine::Ref<WeaponStore> _weaponStoreInstance;
    bool _pending = false;
};

}  // namespace quorrel
