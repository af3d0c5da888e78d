/*
 * Runs one weapon's presentation as a routine that `Present` starts anew for each weapon. The
 * routine waits for the bundles, places the model in the slot, and briefly poses the entrance clip
 * at its end to aim the camera. `OnUpdate` then takes over: it keeps the clip on real time, and
 * turns the slot once the clip has ended.
 */
#include "game/weapons/view/weapon_presenter.h"

#include "engine/animation/animation.h"
#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "game/weapons/view/weapon_download_status.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

const engine::Registered<WeaponPresenter> registered;

}  // namespace

void WeaponPresenter::ViewConfig::Describe(engine::Type<ViewConfig>& type) {
    type.Field("cameraFov", &ViewConfig::cameraFov);
    type.Field("lookOffset", &ViewConfig::lookOffset);
}

void WeaponPresenter::Describe(engine::Type<WeaponPresenter>& type) {
    type.Field("weaponSlot", &WeaponPresenter::_weaponSlot).Required();
    type.Field("camera", &WeaponPresenter::_camera).Required();
    type.Field("weaponDownloadStatus", &WeaponPresenter::_weaponDownloadStatus).Required();
    type.Field("viewConfigs", &WeaponPresenter::_viewConfigs);
    type.Field("entranceClip", &WeaponPresenter::_entranceClip);
    type.Field("turnSpeed", &WeaponPresenter::_turnSpeed);
}

void WeaponPresenter::Present(WeaponData* weapon) {
    // Must come before `_weapon` changes: a routine still waiting reads that field, and would
    // place a second model for the new weapon.
    _presenting.Stop();
    if (_instance) {
        // The reference is not cleared here; `IsPending` and `OnUpdate` count on it reading as
        // none once its object is destroyed.
        engine::DestroyImmediate(&_instance->Owner());
    }
    _weapon = weapon;
    _weaponDownloadStatus->SetSelectedWeapon(_weapon);
    if (_weapon) {
        _presenting = Start(PresentWeapon());
    }
}

bool WeaponPresenter::CameraOn() const {
    return _camera->Owner().ActiveSelf();
}

void WeaponPresenter::SetCameraOn(bool on) {
    _camera->Owner().SetActive(on);
    // The picture would otherwise keep the last frame that the camera drew.
    if (const engine::Ref<widgets::Picture> picture = Get<widgets::Picture>()) {
        picture->SetEnabled(on);
    }
}

engine::Routine WeaponPresenter::PresentWeapon() {
    // Asks again until the weapon reports that it is loaded, since `Place` returns none without a
    // template and the model is used unchecked below.
    co_await engine::Until([this] { return _weapon->Request(); });
    _instance = WeaponStore::Place(*_weapon, *_weaponSlot, false);

    engine::Animation* animation = _weaponSlot->Get<engine::Animation>().Pointer();
    engine::AnimationState* entrance = animation ? animation->State(_entranceClip) : nullptr;
    if (entrance) {
        animation->Play(_entranceClip);
        // The camera looks at where the model will come to rest.
        entrance->time = entrance->Length();
        animation->Sample();
    }
    const auto category = static_cast<size_t>(_weapon->WeaponCategory());
    // Categories count from 1. With three configs, category 3 reads index 2, while 0 or 4 gets the
    // default view of 12 degrees.
    const ViewConfig view =
        category >= 1 && category <= _viewConfigs.size() ? _viewConfigs[category - 1] : ViewConfig{};
    _camera->Owner().LookAt(_instance->Owner().Position() + engine::Vector3(view.lookOffset, 0));
    _camera->SetFieldOfView(view.cameraFov);
    if (entrance) {
        // Rewinds before the routine ends, so the model enters from the clip's start and not from
        // its resting pose.
        entrance->time = 0;
        animation->Sample();
    }
}

void WeaponPresenter::OnUpdate() {
    if (!_instance) {
        return;
    }
    engine::Animation* animation = _weaponSlot->Get<engine::Animation>().Pointer();
    engine::AnimationState* entrance = animation ? animation->State(_entranceClip) : nullptr;
    if (entrance && animation->IsPlaying(_entranceClip)) {
        // The clip runs on game time; this makes up the difference.
        entrance->time += engine::Time::RealDelta() - engine::Time::Delta();
        return;
    }
    engine::Vector3 angles = _weaponSlot->LocalEulerAngles();
    angles.y += _turnSpeed * engine::Time::RealDelta();
    _weaponSlot->SetLocalEulerAngles(angles);
}

}  // namespace quorrel
