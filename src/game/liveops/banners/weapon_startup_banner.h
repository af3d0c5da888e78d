#pragma once

#include "game/liveops/banners/startup_banner.h"

namespace widgets {
class Label;
}

namespace quorrel {
class RifleView;
class WeaponData;
class WeaponDownloadStatus;
class WeaponStore;
}  // namespace quorrel

namespace quorrel::Menu {

class Control;
class WindowManager;

/// A startup banner that shows a rifle turning in 3D, on a stage of its own while the menus' showroom is hidden. A
/// rifle whose content is not downloaded yet is asked for every frame, and shown once it is there.
class WeaponStartupBanner : public StartupBanner {
public:
    static void Describe(engine::Type<WeaponStartupBanner>& type);

    const engine::Ref<WindowManager>& Manager() const { return _popupsManager; }
    const engine::Ref<WeaponData>& Weapon() const { return _weapon; }
    const engine::Ref<WeaponStore>& StoreModel() const { return _weaponStoreInstance; }

    void ShowWeapon();

protected:
    /// Fills the labels before the rifle shows.
    virtual void Present() = 0;

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    engine::Ref<engine::SceneObject> _weaponSlot;
    engine::Ref<engine::SceneObject> _weaponCamera;
    engine::Ref<WeaponDownloadStatus> _weaponDownloadStatus;
    engine::Ref<WindowManager> _popupsManager;
    engine::Ref<widgets::Label> _weaponTitle;
    engine::Ref<RifleView> _rifleView;
    engine::Ref<Control> _control;

    engine::Ref<WeaponData> _weapon;
    engine::Ref<WeaponData> _pendingWeapon;
    engine::Ref<WeaponStore> _weaponStoreInstance;
    /// Real seconds at the last step of the turn made by hand; 0 until the first.
    float _lastTime = 0;
};

}  // namespace quorrel::Menu
