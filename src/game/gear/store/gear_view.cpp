/*
 * Dresses the character slot by slot and moves the camera and glow with routines that run over
 * several frames. Changes of gear go through ChangeModelGear, which clears the slot, puts the new
 * piece on and then brings the other slots in line. Two maps carry the state: _modelGearRef holds
 * the spawned model of a slot, and _previewEquippedData the gear it stands for, so a swapped-in
 * replacement model changes the first and not the second. The last viewed slot and the last
 * previewed gear are remembered so that OnEnable can restore them. The gear manager supplies the
 * outfit and the current ethnicity, and its absence is tolerated throughout.
 */
#include "game/gear/store/gear_view.h"

#include <stack>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_dressing.h"
#include "game/gear/gear/gear_manager.h"

namespace quorrel::Menu::Gear {
namespace {

// Nothing refers to this object by name. It exists for what its construction does at start-up, so
// it must not be dropped as unused.
const engine::Registered<GearViewPresets, GearView> registered;

using Player::Gear::GearManager;

constexpr const char* ViewerLayer = "UI3d";

/// The skin is posed where the character stands, so its bounds are given about the body's middle.
const engine::Bounds GearSkinBounds{{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};

}  // namespace

// The strings are spelled out apart from the members, so renaming a member does not rename its
// key.
void GearSlotModelInfo::Describe(engine::Type<GearSlotModelInfo>& type) {
    type.Field("HeadTopPos", &GearSlotModelInfo::HeadTopPos).Required();
    type.Field("EyesPos", &GearSlotModelInfo::EyesPos).Required();
    type.Field("JawPos", &GearSlotModelInfo::JawPos).Required();
    type.Field("FacePos", &GearSlotModelInfo::FacePos).Required();
    type.Field("BodyArmorPos", &GearSlotModelInfo::BodyArmorPos).Required();
    type.Field("ElbowpadsPos", &GearSlotModelInfo::ElbowpadsPos).Required();
    type.Field("HandsPos", &GearSlotModelInfo::HandsPos).Required();
    type.Field("TorsoPos", &GearSlotModelInfo::TorsoPos).Required();
    type.Field("BeltPos", &GearSlotModelInfo::BeltPos).Required();
    type.Field("KneepadsPos", &GearSlotModelInfo::KneepadsPos).Required();
    type.Field("LegsPos", &GearSlotModelInfo::LegsPos).Required();
    type.Field("ShoesPos", &GearSlotModelInfo::ShoesPos).Required();
    type.Field("HeadView", &GearSlotModelInfo::HeadView).Required();
    type.Field("TorsoView", &GearSlotModelInfo::TorsoView).Required();
    type.Field("ArmView", &GearSlotModelInfo::ArmView).Required();
    type.Field("WaistView", &GearSlotModelInfo::WaistView).Required();
    type.Field("FeetView", &GearSlotModelInfo::FeetView).Required();
}

// The full-body view is required because it is dereferenced without a check, also as the fallback
// of GetSlotView.
void GearViewPresets::Describe(engine::Type<GearViewPresets>& type) {
    type.Field("fullBodyView", &GearViewPresets::_fullBodyView).Required();
    type.Field("modelInfo", &GearViewPresets::_modelInfo);
}

// Slots on the same part of the body share one view. Going from Eyes to Jaw yields HeadView both
// times, so MoveCameraTo finds the camera already in place and starts no flight.
engine::SceneObject& GearViewPresets::GetSlotView(GearSlot slot) const {
    const GearSlotModelInfo& info = _modelInfo;
    switch (slot) {
        case GearSlot::HeadTop:
        case GearSlot::Eyes:
        case GearSlot::Jaw:
        case GearSlot::Face:
            return *info.HeadView;
        case GearSlot::BodyArmor:
        case GearSlot::Torso:
            return *info.TorsoView;
        case GearSlot::Elbowpads:
        case GearSlot::Hands:
            return *info.ArmView;
        case GearSlot::Belt:
        case GearSlot::Legs:
            return *info.WaistView;
        case GearSlot::Kneepads:
        case GearSlot::Shoes:
            return *info.FeetView;
    }
    return *_fullBodyView;
}

// The slot's numeric value indexes the array, so the anchors must stay in the order of the enum; a
// new or moved slot has to be changed in both places. With twelve anchors, 11 gives ShoesPos,
// while 12 or -1 gives null instead of reading outside the array.
engine::SceneObject* GearViewPresets::GetSlotPosition(GearSlot slot) const {
    const GearSlotModelInfo& info = _modelInfo;
    const std::array anchors{&info.HeadTopPos,   &info.EyesPos,      &info.JawPos,   &info.FacePos,
                             &info.BodyArmorPos, &info.ElbowpadsPos, &info.HandsPos, &info.TorsoPos,
                             &info.BeltPos,      &info.KneepadsPos,  &info.LegsPos,  &info.ShoesPos};
    const int index = static_cast<int>(slot);
    return index >= 0 && index < static_cast<int>(anchors.size()) ? anchors[static_cast<size_t>(index)]->Pointer()
                                                                  : nullptr;
}

// The fields without Required() keep their member initialisers when unset. The three references
// are required because later methods dereference them without a check.
void GearView::Describe(engine::Type<GearView>& type) {
    type.Field("camera", &GearView::_camera).Required();
    type.Field("gearViewPresets", &GearView::_gearViewPresets).Required();
    type.Field("cameraMoveTime", &GearView::_cameraMoveTime);
    type.Field("camMoveCurve", &GearView::_camMoveCurve);
    type.Field("viewerParent", &GearView::_viewerParent).Required();
    type.Field("glowCurve", &GearView::_glowCurve);
    type.Field("glowSpeed", &GearView::_glowSpeed);
    type.Field("glowColor", &GearView::_glowColor);
}

void GearView::OnCreate() {
    _gearViewPresets->Owner().SetActive(false);
    const int layer = engine::Layers::Named(ViewerLayer);
    // An explicit stack walks the whole tree under _viewerParent, the parent included. Gear
    // spawned later is not covered by this walk, so Spawn passes the parent's layer on to it.
    std::stack<engine::SceneObject*> pending;
    pending.push(_viewerParent.Pointer());
    while (!pending.empty()) {
        engine::SceneObject* object = pending.top();
        pending.pop();
        object->SetLayer(layer);
        for (const engine::Ref<engine::SceneObject>& child : object->Children()) {
            pending.push(child.Pointer());
        }
    }
}

// Restores what was on view before: the remembered gear is put on again and the camera heads for
// the remembered slot. Without a slot, ResetView picks the full body and forgets the gear.
void GearView::OnEnable() {
    // MoveCamera returns at once while this flag is set, so a stale value would keep the camera
    // from moving again.
    _isMoving = false;
    if (_lastViewedSlot) {
        if (_lastGeardata) {
            PreviewGear(_lastGeardata.Pointer());
        }
        MoveCameraTo(_gearViewPresets->GetSlotView(*_lastViewedSlot));
    } else {
        ResetView();
    }
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        // Removing before adding keeps a repeated enable from subscribing the handler twice.
        manager->EthnicityChanged.Remove(this, &GearView::ChangeEthnicity);
        manager->EthnicityChanged.Add(this, &GearView::ChangeEthnicity);
    }
}

void GearView::OnDisable() {
    // Disabling can also happen while the application shuts down, so the manager is asked for only
    // while the app is valid.
    if (App::IsValid()) {
        if (const engine::Ref<GearManager> manager = App::GearManager()) {
            manager->EthnicityChanged.Remove(this, &GearView::ChangeEthnicity);
        }
    }
}

void GearView::SetView(GearSlot slot) {
    // The slot is stored before the move, so a call made while the object is inactive, when no
    // flight starts, still takes effect at the next OnEnable.
    _lastViewedSlot = slot;
    MoveCameraTo(_gearViewPresets->GetSlotView(slot));
}

// Forgets both the slot and the previewed gear, so the next OnEnable starts from the full body.
// The models on the character are left as they are.
void GearView::ResetView() {
    _lastViewedSlot.reset();
    _lastGeardata = nullptr;
    MoveCameraTo(_gearViewPresets->FullBodyView());
}

void GearView::MoveCameraTo(engine::SceneObject& target) {
    engine::SceneObject& camera = _camera->Owner();
    if (camera.Position() == target.Position() && camera.Rotation() == target.Rotation()) {
        return;
    }
    if (_isMoving) {
        // This stops the glow as well as the flight, which is why the glow handle is cleared too.
        // The stopped flight never reaches its own last line, so _isMoving has to be reset here or
        // the new MoveCamera would return at once.
        StopAllRoutines();
        _glowRoutine = {};
        _isMoving = false;
    }
    if (Owner().IsActive()) {
        Start(MoveCamera(&target));
    }
}

engine::Routine GearView::MoveCamera(engine::Ref<engine::SceneObject> target) {
    if (_isMoving) {
        co_return;
    }
    _isMoving = true;
    engine::SceneObject& camera = _camera->Owner();
    // Both end poses are read once before the loop. Blending from the camera's current pose on
    // each frame would compound the progress and distort the curve.
    const engine::Vector3 fromPosition = camera.Position();
    const engine::Quaternion fromRotation = camera.Rotation();
    const engine::Vector3 toPosition = target->Position();
    const engine::Quaternion toRotation = target->Rotation();
    float elapsed = 0.0f;
    while (elapsed < _cameraMoveTime) {
        // The inner clamp keeps the curve's input in 0 to 1, the outer one its output, so a curve
        // that overshoots cannot carry the camera past the target. With a move time of 0.4, an
        // elapsed time of 0.1 evaluates the curve at 0.25.
        const float progress = engine::Clamp01(_camMoveCurve.Evaluate(engine::Clamp01(elapsed / _cameraMoveTime)));
        camera.SetPosition(engine::Lerp(fromPosition, toPosition, progress));
        camera.SetRotation(engine::Slerp(fromRotation, toRotation, progress));
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
    }
    _isMoving = false;
}

void GearView::PreviewGear(GearData* gear) {
    if (gear == nullptr) {
        return;
    }
    _lastGeardata = gear;
    ChangeModelGear(gear->Slot(), gear);
}

// Equipped gear comes first, then the default for the slot. If neither map has an entry, the slot
// keeps what it shows.
void GearView::ResetEquippedSlot(GearSlot slot) {
    const engine::Ref<GearManager> manager = App::GearManager();
    if (!manager) {
        return;
    }
    const Player::Gear::Outfit equipped = manager->EquippedGear();
    if (const engine::Ref<GearData>* gear = equipped.Find(slot)) {
        ChangeModelGear(slot, gear->Pointer());
    } else if (const engine::Ref<GearData>* fallback = manager->GetDefaultGear().Find(slot)) {
        ChangeModelGear(slot, fallback->Pointer());
    }
}

// Strips the character and dresses it again from the equipped outfit. Without a manager it stays
// bare.
void GearView::ResetAllSlots() {
    for (const auto& [slot, object] : _modelGearRef) {
        if (object) {
            engine::Destroy(object.Pointer());
        }
    }
    _modelGearRef.Clear();
    _previewEquippedData.Clear();
    const engine::Ref<GearManager> manager = App::GearManager();
    if (!manager) {
        return;
    }
    // The face goes first because putting it on calls ChangeEthnicity, which redresses the other
    // slots. At this point the maps are empty, so there is nothing to build twice.
    ResetEquippedSlot(GearSlot::Face);
    for (const auto& [slot, gear] : manager->EquippedGear()) {
        if (slot != GearSlot::Face) {
            ResetEquippedSlot(slot);
        }
    }
}

// Null gear just empties the slot. A face passes its own ethnicity on to the other gear, while any
// other piece leads to Reconcile, which also applies replacement models.
void GearView::ChangeModelGear(GearSlot slot, GearData* gear) {
    TakeOff(slot);
    if (gear == nullptr) {
        return;
    }
    const engine::Ref<GearManager> manager = App::GearManager();
    PutOn(gear, manager ? manager->CurrentEthnicity() : GearEthnicity::Caucasian);
    if (gear->Slot() == GearSlot::Face) {
        ChangeEthnicity(gear->Ethnicity());
    } else {
        Reconcile();
    }
}

// Clears whatever hangs under the slot's anchor but leaves both maps alone, so callers update them
// or spawn a successor.
void GearView::DestroySlotObjects(GearSlot slot) {
    if (engine::SceneObject* anchor = _gearViewPresets->GetSlotPosition(slot)) {
        for (const engine::Ref<engine::SceneObject>& child : anchor->Children()) {
            engine::Destroy(child.Pointer());
        }
    }
}

void GearView::TakeOff(GearSlot slot) {
    const engine::Ref<GearData>* shown = _previewEquippedData.Find(slot);
    // This copy keeps the gear alive and comparable after its map entry is removed below, since
    // the found pointer refers into the map.
    const engine::Ref<GearData> taken = shown ? *shown : nullptr;
    DestroySlotObjects(slot);
    _modelGearRef.Remove(slot);
    _previewEquippedData.Remove(slot);
    if (!taken) {
        return;
    }
    // Undoes replacements caused by the gear just removed. If the gear in slot A lists the piece
    // taken from slot B as its _gearToCheck, A gets its store template back. Spawn writes only
    // _modelGearRef, so the map being walked here does not change.
    for (const auto& [otherSlot, other] : _previewEquippedData) {
        const auto& replacements = other->GearReplaceObjs();
        const bool replaced =
            std::ranges::any_of(replacements, [&](const auto& entry) { return entry._gearToCheck == taken; });
        if (replaced) {
            DestroySlotObjects(otherSlot);
            if (const engine::Ref<engine::SceneObject> model = other->StoreTemplate()) {
                Spawn(otherSlot, *model);
            }
        }
    }
}

// Records the instance in _modelGearRef only. The gear entry is left to PutOn, so replacement
// models can be spawned without changing what Shown() reports.
void GearView::Spawn(GearSlot slot, const engine::SceneObject& model) {
    engine::SceneObject* anchor = _gearViewPresets->GetSlotPosition(slot);
    if (anchor == nullptr) {
        return;
    }
    const engine::Ref<engine::SceneObject> instance =
        Player::Gear::DressOn(&model, *anchor, _gearViewPresets->Body(), _viewerParent->Layer());
    // Inactive children are included so that a skin switched on later has the same bounds.
    for (const engine::Ref<engine::SkinnedMeshRenderer>& skin :
         instance->GetAllInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include)) {
        skin->SetLocalBounds(GearSkinBounds);
    }
    _modelGearRef.Set(slot, instance);
}

void GearView::PutOn(GearData* gear, GearEthnicity ethnicity) {
    if (gear == nullptr) {
        return;
    }
    const engine::Ref<engine::SceneObject> model = gear->GetTemplate(ethnicity);
    // Gear without a model is not recorded, so it does not appear in Shown().
    if (!model) {
        return;
    }
    const GearSlot slot = gear->Slot();
    if (_modelGearRef.Contains(slot)) {
        TakeOff(slot);
    }
    Spawn(slot, *model);
    if (!_previewEquippedData.Contains(slot)) {
        _previewEquippedData.Set(slot, gear);
    }
}

void GearView::ChangeEthnicity(GearEthnicity ethnicity) {
    // TakeOff and PutOn edit the map, so the loop walks a copy. The copy also keeps each piece
    // alive between its removal and the PutOn that takes it as a plain pointer.
    const auto shown = _previewEquippedData;
    for (const auto& [slot, gear] : shown) {
        // Gear with ethnicity None is left alone, and the face is skipped because it is what sets
        // the ethnicity; redressing it here would be circular.
        if (gear->Ethnicity() != GearEthnicity::None && gear->Slot() != GearSlot::Face) {
            TakeOff(slot);
            PutOn(gear.Pointer(), ethnicity);
        }
    }
}

// Runs after a piece other than a face is put on. For each shown piece it first corrects the
// model's ethnicity, then lets the piece trigger replacements in other slots. It walks a copy for
// the same reasons as ChangeEthnicity.
void GearView::Reconcile() {
    const engine::Ref<GearManager> manager = App::GearManager();
    const GearEthnicity current = manager ? manager->CurrentEthnicity() : GearEthnicity::Caucasian;
    const auto shown = _previewEquippedData;
    for (const auto& [slot, gear] : shown) {
        if (gear->Ethnicity() != GearEthnicity::None && gear->Ethnicity() != current && slot != GearSlot::Face) {
            // The slot is cleared by hand rather than with TakeOff, which would also put store
            // templates back on gear that this piece replaces. Both map entries must go, or PutOn
            // would call TakeOff itself.
            DestroySlotObjects(slot);
            _modelGearRef.Remove(slot);
            _previewEquippedData.Remove(slot);
            PutOn(gear.Pointer(), current);
        }
        for (const auto& [otherSlot, other] : shown) {
            if (other == gear || other->GearReplaceObjs().empty()) {
                continue;
            }
            const auto& replacements = other->GearReplaceObjs();
            // The first matching entry decides. If the other gear lists two shown pieces, each
            // triggers a swap in turn, and the later one's model displaces the earlier one's.
            const auto entry =
                std::ranges::find_if(replacements, [&](const auto& replace) { return replace._gearToCheck == gear; });
            if (entry != replacements.end()) {
                DestroySlotObjects(otherSlot);
                if (const engine::Ref<engine::SceneObject> model = GearData::BundleTemplate(entry->_toReplaceObject)) {
                    Spawn(otherSlot, *model);
                }
            }
        }
    }
}

void GearView::GlowGearSlot(GearSlot slot) {
    const engine::Ref<engine::SceneObject>* object = _modelGearRef.Find(slot);
    if (object == nullptr || !*object) {
        engine::Log::Warning("Slot not in dictionary: {}", engine::EnumName(slot));
        return;
    }
    const engine::Ref<engine::Renderer> renderer = (*object)->Get<engine::Renderer>();
    if (!renderer || renderer->SharedMaterials().empty()) {
        return;
    }
    // A glow already running is stopped first, so two routines never write the same colours in one
    // frame.
    _glowRoutine.Stop();
    _glowRoutine = Start(Glow(renderer->OwnMaterials()));
}

// The materials are taken by value so the routine owns its list across frames. Glow time runs from
// 0 to 1, so at the default speed of 1.5 it lasts about 0.67 seconds. The first pass always waits
// a frame, so the caller has stored the handle before the last line clears it.
engine::Routine GearView::Glow(std::vector<engine::Ref<engine::Material>> materials) {
    float glow = 0.0f;
    while (glow < 1.0f) {
        const float strength = _glowCurve.Evaluate(glow);
        for (const engine::Ref<engine::Material>& material : materials) {
            // Checked on every frame, because the model can be taken off while the glow is
            // running.
            if (!material) {
                continue;
            }
            if (material->HasProperty("_AddColor")) {
                material->SetColor("_AddColor", engine::Lerp(engine::Colors::Clear, _glowColor, strength));
            } else if (material->HasProperty("_ReflectColor")) {
                // Only alpha is changed, so the material keeps its own reflection colour. At
                // strength 0.5 and a glow alpha of 1, alpha becomes 0.5.
                engine::Color reflect = material->GetColor("_ReflectColor");
                reflect.a = engine::Lerp(0.0f, _glowColor.a, strength);
                material->SetColor("_ReflectColor", reflect);
            }
        }
        co_await engine::NextFrame();
        glow += engine::Time::Delta() * _glowSpeed;
    }
    _glowRoutine = {};
}

void GearView::ResetGlowOnAllSlots() {
    for (const auto& [slot, object] : _modelGearRef) {
        const engine::Ref<engine::Renderer> renderer = object ? object->Get<engine::Renderer>() : nullptr;
        if (!renderer) {
            continue;
        }
        for (const engine::Ref<engine::Material>& material : renderer->SharedMaterials()) {
            // The properties are tested in the same order as in Glow, so the one that was lit is
            // the one cleared. A change there has to be repeated here.
            if (material && material->HasProperty("_AddColor")) {
                material->SetColor("_AddColor", engine::Colors::Clear);
            } else if (material && material->HasProperty("_ReflectColor")) {
                engine::Color reflect = material->GetColor("_ReflectColor");
                reflect.a = 0.0f;
                material->SetColor("_ReflectColor", reflect);
            }
        }
    }
    // A glow left running would write its colour again on the next frame and undo the reset.
    _glowRoutine.Stop();
    _glowRoutine = {};
}

}  // namespace quorrel::Menu::Gear
