/*
 * Shows one weapon model on a turntable and moves a camera between views of its parts. ShowWeapon
 * places a loaded weapon at once; otherwise it requests it, and OnUpdate places it when it is
 * ready. Camera switches that come before there is a model wait in the same way. The views come
 * from the model's preset, unless a custom view is set, which outlasts a change of weapon. Part
 * previews and upgrade glows run as routines over the current model, so they have to be stopped or
 * reset when it goes.
 */
#include "game/weapons/view/rifle_view.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/scene_objects.h"
#include "game/weapons/view/turn_table.h"
#include "game/weapons/view/weapon_download_status.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "game/world/quality/quality.h"

namespace quorrel {

using engine::Ref;

const engine::Registered<RifleView> registered;

void RifleView::Describe(engine::Type<RifleView>& type) {
    type.Field("camera", &RifleView::_camera).Required();
    type.Field("popupCamera", &RifleView::_popupCamera).Required();
    type.Field("lookSpeed", &RifleView::_lookSpeed);
    type.Field("moveTime", &RifleView::_moveTime);
    type.Field("turnTable", &RifleView::_turnTable).Required();
    type.Field("partDelayTime", &RifleView::_partDelayTime);
    type.Field("baseView", &RifleView::_baseView).Required();
    type.Field("cameras", &RifleView::_cameras);
    type.Field("lookAtOffset", &RifleView::_lookAtOffset);
    type.Field("upgradeFeedbackCurve", &RifleView::_upgradeFeedbackCurve);
    type.Field("upgradeFeedbackSpeed", &RifleView::_upgradeFeedbackSpeed);
    type.Field("upgradeFeedbackColor", &RifleView::_upgradeFeedbackColor);
    type.Field("weaponDownloadStatus", &RifleView::_weaponDownloadStatus).Required();
}

void RifleView::OnCreate() {
    // A screen may have shown a weapon before the viewer was first active.
    _turnTable->Owner().SetActive(_weapon != nullptr);
    ActivateOnly(*_camera);
    SetGlowEffect(false);
}

void RifleView::OnUpdate() {
    // Comes before the scheduled switch, so that a switch waiting for this weapon is applied in
    // the same frame.
    if (_pendingWeapon && _pendingWeapon->IsReady()) {
        ShowWeapon(_pendingWeapon);
    }
    if (_scheduledSwitch && _weapon) {
        engine::Log::Info("Apply schedule");
        // Cleared before use, so the switch runs once.
        const CameraSwitch wanted = *std::exchange(_scheduledSwitch, std::nullopt);
        SwitchToCamera(wanted.camera, wanted.angle, wanted.fromAngle);
    }
    MoveCamera();
    ReadViewKeys();
}

void RifleView::OnDisable() {
    // Glow puts the materials back only at its end, so they are reset here in case it is still
    // under way.
    ResetGlows();
}

void RifleView::ShowWeapon(WeaponData* weapon) {
    // Showing the same weapon again keeps the model, its view and the stand's angle. Use
    // UpdateData to refresh it. Null falls through and clears the stand.
    if (weapon && weapon == _weapon) {
        return;
    }
    RemoveModel();
    if (weapon && weapon->IsReady()) {
        PlaceModel(*weapon);
    } else if (weapon) {
        _pendingWeapon = weapon;
        weapon->Request();
        // The old preset's views went with the old model, so the camera returns to the base view
        // while the weapon loads.
        if (!_customView) {
            _targetView = _baseView;
        }
    }
    _weaponDownloadStatus->SetSelectedWeapon(weapon);
}

void RifleView::RemoveModel() {
    // A preview still in its delay would otherwise attach its part to a model that is gone.
    _preview.Stop();
    if (_weaponStoreInstance) {
        engine::DestroyImmediate(&_weaponStoreInstance->Owner());
        // PlaceModel moved the preset out of the model and under this object, so destroying the
        // model does not take it along.
        engine::DestroyImmediate(&_currentViewPreset->Owner());
    }
    _weapon = nullptr;
    _pendingWeapon = nullptr;
    _turnTable->Owner().SetActive(false);
}

void RifleView::PlaceModel(WeaponData& weapon) {
    _weaponStoreInstance = WeaponStore::Place(weapon, _turnTable->Owner(), true);
    _currentViewPreset = _weaponStoreInstance->ViewPreset();
    _weapon = &weapon;
    // The views must not turn with the stand.
    _currentViewPreset->Owner().SetParent(&Owner());
    VantorUtils::ResetLocal(_currentViewPreset->Owner());
    _turnTable->Owner().SetActive(true);
    _turnTable->ResetRotation();
    // A custom view keeps the camera where it is, whatever weapon is placed.
    if (!_customView) {
        SetView("");
    }
}

void RifleView::UpdateData() {
    if (_weaponStoreInstance) {
        _weaponStoreInstance->SetData(_weapon);
    }
}

void RifleView::SetPartPreview(const std::string& partName) {
    if (!_weapon) {
        return;
    }
    SetView(partName);
    // Takes off the part of an earlier preview before the next one is attached.
    _weaponStoreInstance->ResetParts();
    // With the viewer inactive, the view and parts are still set, but no preview follows.
    if (Owner().IsActive()) {
        _preview.Stop();
        _preview =
            Start(AttachPreview(partName, _weapon->GetUpgradedParamsForPart(partName, 1).GetTemplateForPart(partName)));
    }
}

// The arguments are taken by value because the routine goes on after its caller has returned.
engine::Routine RifleView::AttachPreview(std::string partName, Ref<engine::SceneObject> partTemplate) {
    co_await engine::Seconds(_partDelayTime);
    _weaponStoreInstance->SetPart(partName, partTemplate);
}

void RifleView::SetView(std::string_view partName) {
    if (!_currentViewPreset) {
        return;
    }
    const Ref<engine::SceneObject> view = _currentViewPreset->ViewOf(partName);
    SetView(view ? *view : *_currentViewPreset->BaseView());
    // Has to follow the call above, which locks the stand in every case. A part without a view of
    // its own shows the base view and leaves the stand free to turn.
    _turnTable->SetLock(view != nullptr);
}

void RifleView::SetView(engine::SceneObject& view) {
    _targetView = &view;
    _turnTable->SetLock(true);
    if (_currentViewPreset) {
        _currentViewPreset->ActivateOnly(&view);
    }
}

void RifleView::ResetView() {
    // Or a part that was never bought would appear after the player has left it.
    _preview.Stop();
    SetView("");
    // Comes last, since SetView may have locked the stand.
    _turnTable->SetLock(false);
}

// Null ends the custom view; the camera then heads for `_baseView` until another view is set.
// Without `lock`, the stand's lock stays as it was.
void RifleView::SetCustomView(engine::SceneObject* view, bool lock) {
    _targetView = view;
    _customView = view;
    if (lock) {
        _turnTable->SetLock(true);
    }
}

void RifleView::SwitchToCamera(engine::Camera* camera, float angle, std::optional<float> fromAngle) {
    // Only the latest request is kept, and OnUpdate repeats it once there is a weapon. A null
    // camera stands for the popup camera.
    if (!_weapon) {
        _scheduledSwitch = CameraSwitch{camera, angle, fromAngle};
        return;
    }
    engine::Camera& chosen = camera ? *camera : *_popupCamera;
    ActivateOnly(chosen);
    const auto index = static_cast<size_t>(std::ranges::find(_cameras, Ref(&chosen)) - _cameras.begin());
    // The two lists are matched by index. A camera that is not in `_cameras`, or has no offset,
    // looks straight at the model's position.
    const bool hasOffset = index < std::min(_cameras.size(), _lookAtOffset.size());
    // The position must be set before LookAt, which aims from where the camera stands.
    chosen.Owner().SetPosition(VantorUtils::SetX(_currentViewPreset->BaseView()->Position(), 0));
    chosen.Owner().LookAt(_weaponStoreInstance->Owner().Position() +
                          (hasOffset ? _lookAtOffset[index] : engine::Vector3(0.0f)));
    if (fromAngle) {
        _turnTable->SetCurrentAngle(*fromAngle);
    }
    _turnTable->SetFixedAngle(angle);
}

void RifleView::SwitchToMainCamera() {
    ActivateOnly(*_camera);
    _turnTable->SetFixedAngle({});
    // Otherwise a switch still waiting for its weapon would take the main camera away later.
    _scheduledSwitch.reset();
}

// Only cameras listed in `_cameras` are turned off. The given one is turned on whether it is
// listed or not.
void RifleView::ActivateOnly(engine::Camera& camera) const {
    for (engine::Camera* other : _cameras) {
        if (other && other != &camera) {
            other->Owner().SetActive(false);
        }
    }
    camera.Owner().SetActive(true);
}

bool RifleView::HasFocus() const {
    return _turnTable->HasFocus();
}

void RifleView::SetHasFocus(bool focus) {
    _turnTable->SetHasFocus(focus);
}

void RifleView::MoveCamera() {
    const engine::SceneObject& target = _targetView ? *_targetView : *_baseView;
    const float delta = engine::Time::Delta();
    engine::SceneObject& eye = _camera->Owner();
    // Covers a share of the remaining turn each frame: a speed of 5 at 0.02 seconds closes a tenth
    // of it, so the turn slows as it nears the target.
    eye.SetRotation(engine::Slerp(eye.Rotation(), target.Rotation(), _lookSpeed * delta));
    // `_velocity` carries over between frames, so a change of target bends the movement and does
    // not restart it.
    eye.SetPosition(engine::SmoothDamp(eye.Position(), target.Position(), _velocity, _moveTime, delta));
}

void RifleView::ReadViewKeys() {
    using engine::Key;
    static constexpr std::pair<Key, std::string_view> Keys[] = {
        {Key::W, "Scope"}, {Key::E, "Muzzle"}, {Key::R, "Grip"}, {Key::T, "Ammo"}, {Key::Y, "Body"}, {Key::U, "Clip"}};
    // Letters typed into a text field must not move the camera.
    if (engine::Input::IsEditingText()) {
        return;
    }
    if (engine::Input::WentDown(Key::Q)) {
        ResetView();
    }
    for (const auto& [key, partName] : Keys) {
        if (engine::Input::WentDown(key)) {
            SetView(partName);
        }
    }
}

std::vector<Ref<engine::Material>> RifleView::GetPartMaterials(std::string_view partName) const {
    std::vector<Ref<engine::Material>> materials;
    if (!_weaponStoreInstance) {
        return materials;
    }
    for (const engine::SceneObject* slot : _weaponStoreInstance->GetSlots(partName)) {
        // Inactive renderers are included, so a hidden variant of a part glows, and is reset,
        // along with the visible one.
        for (engine::Renderer* renderer : slot->GetAllInChildren<engine::Renderer>(engine::Inactive::Include)) {
            const std::vector<Ref<engine::Material>>& own = renderer->OwnMaterials();
            materials.insert(materials.end(), own.begin(), own.end());
        }
    }
    return materials;
}

void RifleView::GlowWholeWeapon() {
    SetGlowEffect(!App::Quality()->DisableRenderEffects());
    ShowUpgradeFeedback("");
}

void RifleView::ShowUpgradeFeedback(std::string_view partName) {
    std::vector<Ref<engine::Material>> materials = GetPartMaterials(partName);
    // A name that yields no materials makes all of GlowingParts glow instead. Without a model the
    // list stays empty, and Glow then only runs its time and turns the effect off.
    if (materials.empty()) {
        for (const std::string_view part : GlowingParts) {
            std::ranges::copy(GetPartMaterials(part), std::back_inserter(materials));
        }
    }
    if (Owner().IsActive()) {
        Start(Glow(std::move(materials)));
    }
}

engine::Routine RifleView::Glow(std::vector<Ref<engine::Material>> materials) {
    // `time` is a share of the curve, not seconds: a speed of 2 finishes in half a second.
    for (float time = 0; time < 1; time += engine::Time::Delta() * _upgradeFeedbackSpeed) {
        SetGlow(materials, _upgradeFeedbackCurve.Evaluate(time));
        co_await engine::NextFrame();
    }
    // The loop ends without evaluating the curve at 1, so the glow is cleared explicitly.
    SetGlow(materials, 0);
    SetGlowEffect(false);
}

void RifleView::SetGlow(const std::vector<Ref<engine::Material>>& materials, float strength) const {
    const engine::Color glow = engine::Lerp(engine::Color(0, 0, 0, 0), _upgradeFeedbackColor, strength);
    for (engine::Material* material : materials) {
        // A material with both properties uses only "_AddColor". For "_ReflectColor" just the
        // alpha follows the glow, which keeps the material's own tint.
        if (material && material->HasProperty("_AddColor")) {
            material->SetColor("_AddColor", glow);
        } else if (material && material->HasProperty("_ReflectColor")) {
            engine::Color reflection = material->GetColor("_ReflectColor");
            reflection.a = glow.a;
            material->SetColor("_ReflectColor", reflection);
        }
    }
}

void RifleView::ResetUpgradeFeedback(std::string_view partName) {
    const std::vector<Ref<engine::Material>> materials = GetPartMaterials(partName);
    // A part without materials leaves the camera's effect as it is.
    if (!materials.empty()) {
        SetGlow(materials, 0);
        SetGlowEffect(false);
    }
}

void RifleView::ResetGlows() {
    for (const std::string_view part : GlowingParts) {
        ResetUpgradeFeedback(part);
    }
}

void RifleView::SetGlowEffect(bool enabled) const {
    if (const Ref<engine::GlowEffect> effect = _camera ? _camera->Get<engine::GlowEffect>() : nullptr) {
        // The quality setting has the last word, so callers may ask for the effect without
        // checking it.
        effect->SetEnabled(enabled && !App::Quality()->DisableRenderEffects());
    }
}

}  // namespace quorrel
