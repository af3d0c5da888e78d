/*
 * Puts the chosen weapon's store model in a slot and fits a camera to it. SetWeapon goes straight
 * to ShowWeapon, which either places the model or marks the view as pending. While it is pending,
 * OnUpdate repeats the request each frame, and runs ShowWeapon again once the request reports
 * success.
 */
#include "game/weapons/view/weapon_view.h"

#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/bounds.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/view/weapon_download_status.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

const engine::Registered<WeaponView> registered;

void WeaponView::ViewConfig::Describe(engine::Type<ViewConfig>& type) {
    type.Field("weaponCategory", &ViewConfig::weaponCategory);
    type.Field("cameraFov", &ViewConfig::cameraFov);
    type.Field("lookOffset", &ViewConfig::lookOffset);
    type.Field("rotation", &ViewConfig::rotation);
}

void WeaponView::Describe(engine::Type<WeaponView>& type) {
    type.Field("weaponSlot", &WeaponView::_weaponSlot).Required();
    type.Field("camera", &WeaponView::_camera).Required();
    type.Field("defaultView", &WeaponView::_defaultView);
    type.Field("viewOverrides", &WeaponView::_viewOverrides);
    type.Field("weaponDownloadStatus", &WeaponView::_weaponDownloadStatus).Required();
    type.Field("background", &WeaponView::_background);
}

void WeaponView::SetWeapon(WeaponData* weapon) {
    _weapon = App::User()->Inventory().Contains(weapon) ? weapon : nullptr;
    ShowWeapon();
}

void WeaponView::OnUpdate() {
    if (_pending && _weapon->Request()) {
        ShowWeapon();
    }
}

void WeaponView::ShowWeapon() {
    // The old model goes before the new state is known, so a pending or absent weapon does not
    // leave the previous one on show.
    if (_weaponStoreInstance) {
        engine::DestroyImmediate(&_weaponStoreInstance->Owner());
    }
    // Worked out afresh on each pass, so a weapon that is still not ready simply stays pending.
    _pending = _weapon && !_weapon->IsReady();
    if (_pending) {
        _weapon->Request();
    } else if (_weapon) {
        _weaponStoreInstance = WeaponStore::Place(*_weapon, *_weaponSlot, false);
        UpdateView();
    }
    UpdateBackground();
    _weaponDownloadStatus->SetSelectedWeapon(_weapon);
}

void WeaponView::UpdateBackground() const {
    if (_background) {
        _background->SetActive(_weapon && _weapon->IsReady());
    }
}

void WeaponView::UpdateView() const {
    if (!_weaponStoreInstance) {
        return;
    }
    ViewConfig config = _defaultView;
    // The last override for the weapon's category wins, and it replaces the default whole, not
    // field by field.
    for (const ViewConfig& other : _viewOverrides) {
        if (other.weaponCategory == _weapon->WeaponCategory()) {
            config = other;
        }
    }
    // Turned first, so that the width is the one that the camera sees.
    _weaponSlot->SetLocalEulerAngles({0, config.rotation, 0});
    const engine::SceneObject& model = _weaponStoreInstance->Owner();
    const engine::Vector3 size = VantorUtils::GetBounds(model).Size();
    // A lookOffset of {0, 0.5} on a model 0.4 high aims 0.2 above its position.
    _camera->Owner().LookAt(model.Position() + engine::Vector3(config.lookOffset, 0) * size.y);
    // A cameraFov of 20 on a model 1.5 wide gives 30 degrees.
    _camera->SetFieldOfView(config.cameraFov * size.x);
}

}  // namespace quorrel
