#pragma once

#include <optional>

#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/gear/gear/gear_data.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace quorrel::Menu::Gear {

using Player::Gear::GearData;
using Player::Gear::GearEthnicity;
using Player::Gear::GearSlot;

/// The twelve anchors of a character, in slot order, and the five views of its parts.
struct GearSlotModelInfo {
    static void Describe(engine::Type<GearSlotModelInfo>& type);

    engine::Ref<engine::SceneObject> HeadTopPos, EyesPos, JawPos, FacePos, BodyArmorPos, ElbowpadsPos, HandsPos,
        TorsoPos, BeltPos, KneepadsPos, LegsPos, ShoesPos;
    engine::Ref<engine::SceneObject> HeadView, TorsoView, ArmView, WaistView, FeetView;
};

/// On the store's character: where gear goes and where the camera looks from.
class GearViewPresets : public engine::Component {
public:
    static void Describe(engine::Type<GearViewPresets>& type);

    engine::SceneObject& FullBodyView() const { return *_fullBodyView; }
    /// The full-body view for a value that is no slot.
    engine::SceneObject& GetSlotView(GearSlot slot) const;
    /// None for a value that is no slot.
    engine::SceneObject* GetSlotPosition(GearSlot slot) const;
    /// The body whose joints gear follows: the character itself.
    engine::SceneObject& Body() const { return Owner(); }

private:
    engine::Ref<engine::SceneObject> _fullBodyView;
    GearSlotModelInfo _modelInfo;
};

/// The gear store's character in 3D: it wears the equipped gear or a preview, keeps gear of an ethnicity in line with
/// the face, swaps in replacement models, flies the camera to a slot's part of the body and makes a slot glow. Gear
/// without a model leaves its slot empty.
class GearView : public engine::Component {
public:
    static void Describe(engine::Type<GearView>& type);

    GearViewPresets& Model() const { return *_gearViewPresets; }

    void SetView(GearSlot slot);
    void ResetView();
    void PreviewGear(GearData* gear);
    void ResetEquippedSlot(GearSlot slot);
    void ResetAllSlots();
    void GlowGearSlot(GearSlot slot);
    void ResetGlowOnAllSlots();
    /// What each slot shows, equipped or previewed.
    const engine::OrderedMap<GearSlot, engine::Ref<GearData>>& Shown() const { return _previewEquippedData; }
    bool IsMoving() const { return _isMoving; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void MoveCameraTo(engine::SceneObject& target);
    engine::Routine MoveCamera(engine::Ref<engine::SceneObject> target);
    void ChangeModelGear(GearSlot slot, GearData* gear);
    void TakeOff(GearSlot slot);
    void PutOn(GearData* gear, GearEthnicity ethnicity);
    void Spawn(GearSlot slot, const engine::SceneObject& model);
    void DestroySlotObjects(GearSlot slot);
    void ChangeEthnicity(GearEthnicity ethnicity);
    void Reconcile();
    engine::Routine Glow(std::vector<engine::Ref<engine::Material>> materials);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<GearViewPresets> _gearViewPresets;
    float _cameraMoveTime = 0.4f;  // seconds
    engine::Curve _camMoveCurve;
    engine::Ref<engine::SceneObject> _viewerParent;
    engine::Curve _glowCurve;
    float _glowSpeed = 1.5f;  // glow time a second
    engine::Color _glowColor{1.0f, 0.69f, 0.125f, 1.0f};

    bool _isMoving = false;
    engine::OrderedMap<GearSlot, engine::Ref<engine::SceneObject>> _modelGearRef;
    engine::OrderedMap<GearSlot, engine::Ref<GearData>> _previewEquippedData;
    engine::RoutineHandle _glowRoutine;
    std::optional<GearSlot> _lastViewedSlot;
    engine::Ref<GearData> _lastGeardata;
};

}  // namespace quorrel::Menu::Gear
