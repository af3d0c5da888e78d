#pragma once

#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace widgets {
class Label;
}

namespace quorrel {
class RifleView;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Menu {

class Arsenal;
class BuyPanel;
class Control;
class Screen;

/// A card that advertises a weapon on sale, borrowing the menus' viewer for as long as it is enabled.
class FeaturedWeapon : public engine::Component {
public:
    static void Describe(engine::Type<FeaturedWeapon>& type);

    /// With none it shows only its background.
    void Feature(WeaponData* weapon);
    void UpdateUI();
    /// Opens the arsenal at the weapon.
    void OnSelectWeapon();

private:
    void OnEnable() override { UpdateUI(); }
    void OnStart() override;
    void OnDisable() override;

    engine::Ref<widgets::Label> _weaponTitle;
    engine::Ref<engine::SceneObject> _featuredGroup;
    engine::Ref<RifleView> _rifleView;
    float _weaponAngle = -130;  // degrees
    float _weaponFromAngle = -50;
    engine::Ref<BuyPanel> _buyPanel;
    engine::Ref<engine::Camera> _featuredWeaponCamera;
    engine::Ref<engine::SceneObject> _fade;
    engine::Ref<engine::SceneObject> _bg;
    engine::Ref<Control> _control;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<Screen> _arsenalScreen;

    engine::Ref<WeaponData> _featuredWeapon;
};

}  // namespace quorrel::Menu
