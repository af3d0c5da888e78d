#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class RifleViewPreset;
class WeaponData;

/// The root of a weapon's model for the menus. It keeps a copy of the right part in each slot.
class WeaponStore : public engine::Component {
public:
    using Objects = std::vector<engine::Ref<engine::SceneObject>>;

    static void Describe(engine::Type<WeaponStore>& type);

    /// Makes the weapon's model below `parent`, with its parts and its additional model, at the parent's origin.
    /// None while the weapon's bundles are not loaded.
    static engine::Ref<WeaponStore> Place(WeaponData& weapon, engine::SceneObject& parent, bool showGroundClip);

    const engine::Ref<WeaponData>& Data() const { return _data; }
    /// Attaches its parts.
    void SetData(WeaponData* weapon);
    /// Whether a spare clip and rounds lie beside it. It counts from the next attachment.
    bool ShowGroundClip() const { return _showGroundClip; }
    void SetShowGroundClip(bool show) { _showGroundClip = show; }

    /// Attaches the parts that the player has bought.
    void ResetParts();
    /// A part with no template stays as it is.
    void SetParts(engine::SceneObject* scope, engine::SceneObject* muzzle, engine::SceneObject* clip,
                  engine::SceneObject* bullet);
    /// Ignores a name that has no model of its own.
    void SetPart(std::string_view partName, engine::SceneObject* partTemplate);

    /// Empty for a name that is no part.
    Objects GetSlots(std::string_view partName) const;
    const engine::Ref<engine::SceneObject>& Body() const { return _body; }
    const engine::Ref<RifleViewPreset>& ViewPreset() const { return _viewPreset; }
    /// Its shadows.
    Objects Blobs() const;
    /// The body and every attached part.
    Objects AllObjects() const;

private:
    /// What sits in the slots of one part.
    struct Fitting {
        engine::Ref<engine::SceneObject> source;
        Objects copies;
    };

    void Attach(Fitting& fitting, const Objects& slots, engine::SceneObject* source);

    engine::Ref<engine::SceneObject> _muzzleSlot;
    engine::Ref<engine::SceneObject> _scopeSlot;
    Objects _clipSlots;  // The first is on the ground.
    Objects _bulletSlots;
    engine::Ref<engine::SceneObject> _body;
    engine::Ref<RifleViewPreset> _viewPreset;

    Fitting _muzzle;
    Fitting _scope;
    Fitting _clips;
    Fitting _bullets;
    engine::Ref<WeaponData> _data;
    bool _showGroundClip = true;
};

/// The places from which the viewer looks at one weapon, on a child of its model.
class RifleViewPreset : public engine::Component {
public:
    static void Describe(engine::Type<RifleViewPreset>& type);

    const engine::Ref<engine::SceneObject>& BaseView() const { return _baseView; }
    /// None for a name that is no part.
    engine::Ref<engine::SceneObject> ViewOf(std::string_view partName) const;
    /// Deactivates all the others.
    void ActivateOnly(const engine::SceneObject* view) const;

private:
    engine::Ref<engine::SceneObject> _baseView;
    engine::Ref<engine::SceneObject> _scopeView;
    engine::Ref<engine::SceneObject> _bodyView;
    engine::Ref<engine::SceneObject> _muzzleView;
    engine::Ref<engine::SceneObject> _clipView;
    engine::Ref<engine::SceneObject> _gripView;
    engine::Ref<engine::SceneObject> _ammoView;
};

}  // namespace quorrel
