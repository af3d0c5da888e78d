/*
 * Builds a weapon's model and keeps its exchangeable parts in step with templates. `Place` copies
 * the model, and `SetData` fits the upgraded parts through `SetParts`, `SetPart` and finally
 * `Attach`, which alone creates and destroys copies. Each `Fitting` remembers the template it was
 * made from, so repeating a part costs nothing. The preset at the end maps the same part names to
 * camera places.
 */
#include "game/weapons/view/weapon_store.h"

#include "engine/scene/type.h"
#include "game/core/utils/scene_objects.h"
#include "game/weapons/weapon_data.h"
#include "widgets/tween/tweener.h"

namespace quorrel {

using engine::Ref;
using engine::SceneObject;

namespace {

const engine::Registered<WeaponStore, RifleViewPreset> registered;

Ref<SceneObject> PlaceCopy(const SceneObject& source, SceneObject& parent) {
    const Ref<SceneObject> copy = engine::Instantiate(source, {.parent = &parent});
    VantorUtils::ResetLocal(*copy);
    // The copy takes its parent's layer, so it is drawn by the same cameras as the stand or slot
    // that holds it.
    copy->SetLayerRecursively(parent.Layer());
    return copy;
}

}  // namespace

void WeaponStore::Describe(engine::Type<WeaponStore>& type) {
    type.Field("muzzleSlot", &WeaponStore::_muzzleSlot).Required();
    type.Field("scopeSlot", &WeaponStore::_scopeSlot).Required();
    type.Field("clipSlots", &WeaponStore::_clipSlots);
    type.Field("bulletSlots", &WeaponStore::_bulletSlots);
    type.Field("body", &WeaponStore::_body).Required();
    type.Field("viewPreset", &WeaponStore::_viewPreset).Required();
}

Ref<WeaponStore> WeaponStore::Place(WeaponData& weapon, SceneObject& parent, bool showGroundClip) {
    const Ref<SceneObject> source = weapon.TemplateStore();
    if (!source) {
        return nullptr;
    }
    const Ref<WeaponStore> model = PlaceCopy(*source, parent)->Get<WeaponStore>();
    // Has to precede `SetData`, which attaches the parts and reads this flag while doing so.
    model->SetShowGroundClip(showGroundClip);
    model->SetData(&weapon);
    if (const Ref<SceneObject> additional = weapon.AdditionalTemplateStore()) {
        // Placed below the model, it is destroyed along with it, but no `Fitting` tracks it, so
        // `AllObjects` leaves it out.
        PlaceCopy(*additional, model->Owner());
    }
    return model;
}

void WeaponStore::SetData(WeaponData* weapon) {
    _data = weapon;
    ResetParts();
}

void WeaponStore::ResetParts() {
    // Needs a weapon, so `SetData` must have been given one before this is called.
    const WeaponParams params = _data->UpgradedParams();
    SetParts(params.GetTemplateForPart("Scope"), params.GetTemplateForPart("Muzzle"), params.GetTemplateForPart("Clip"),
             params.GetTemplateForPart("Ammo"));
}

void WeaponStore::SetParts(SceneObject* scope, SceneObject* muzzle, SceneObject* clip, SceneObject* bullet) {
    SetPart("Scope", scope);
    SetPart("Muzzle", muzzle);
    SetPart("Clip", clip);
    SetPart("Ammo", bullet);
}

void WeaponStore::SetPart(std::string_view partName, SceneObject* partTemplate) {
    if (partName == "Scope") {
        Attach(_scope, {_scopeSlot}, partTemplate);
    } else if (partName == "Muzzle" || partName == "Silencer") {
        // Both names share one slot and one `Fitting`, so a silencer replaces a muzzle and the
        // other way round.
        Attach(_muzzle, {_muzzleSlot}, partTemplate);
    } else if (partName == "Clip") {
        Attach(_clips, _clipSlots, partTemplate);
        // Copies follow the order of the slots, so the front one lies on the ground. It is made
        // and then hidden, which leaves the clip in the weapon showing.
        if (!_showGroundClip && !_clips.copies.empty()) {
            _clips.copies.front()->SetActive(false);
        }
    } else if (partName == "Ammo" && _showGroundClip) {
        Attach(_bullets, _bulletSlots, partTemplate);
    }
}

void WeaponStore::Attach(Fitting& fitting, const Objects& slots, SceneObject* source) {
    // No template means no change, not removal: a fitted scope stays when the weapon has none to
    // offer. The same template keeps the present copies.
    if (!source || source == fitting.source) {
        return;
    }
    fitting.source = source;
    // Empties the list before refilling it, and destroys at once, so the old and new parts never
    // share a slot.
    for (SceneObject* copy : std::exchange(fitting.copies, {})) {
        engine::DestroyImmediate(copy);
    }
    for (SceneObject* slot : slots) {
        const Ref<SceneObject>& copy = fitting.copies.emplace_back(PlaceCopy(*source, *slot));
        if (const Ref<widgets::Tweener> tweener = copy->Get<widgets::Tweener>()) {
            tweener->SetEnabled(true);
        }
    }
}

// Tells where a part belongs, whether or not one is attached. "Body" and "Grip" both give the
// body, though `SetPart` ignores these names.
WeaponStore::Objects WeaponStore::GetSlots(std::string_view partName) const {
    if (partName == "Scope") {
        return {_scopeSlot};
    }
    if (partName == "Muzzle" || partName == "Silencer") {
        return {_muzzleSlot};
    }
    if (partName == "Body" || partName == "Grip") {
        return {_body};
    }
    if (partName == "Clip") {
        return _clipSlots;
    }
    return partName == "Ammo" ? _bulletSlots : Objects();
}

WeaponStore::Objects WeaponStore::Blobs() const {
    Objects blobs = Owner().Children();
    std::erase_if(blobs, [](const SceneObject* child) { return child->Name() != "Blob"; });
    return blobs;
}

WeaponStore::Objects WeaponStore::AllObjects() const {
    // The body comes first. With a scope, two clips and nothing else attached, the result holds
    // four objects; a hidden ground clip still counts.
    Objects all{_body};
    for (const Fitting* fitting : {&_muzzle, &_scope, &_clips, &_bullets}) {
        all.insert(all.end(), fitting->copies.begin(), fitting->copies.end());
    }
    return all;
}

void RifleViewPreset::Describe(engine::Type<RifleViewPreset>& type) {
    type.Field("baseView", &RifleViewPreset::_baseView).Required();
    type.Field("scopeView", &RifleViewPreset::_scopeView).Required();
    type.Field("bodyView", &RifleViewPreset::_bodyView).Required();
    type.Field("muzzleView", &RifleViewPreset::_muzzleView).Required();
    type.Field("clipView", &RifleViewPreset::_clipView).Required();
    type.Field("gripView", &RifleViewPreset::_gripView).Required();
    type.Field("ammoView", &RifleViewPreset::_ammoView).Required();
}

// Unlike the slots, "Body" and "Grip" have separate views here; "Silencer" shares the muzzle's.
Ref<SceneObject> RifleViewPreset::ViewOf(std::string_view partName) const {
    const std::pair<std::string_view, SceneObject*> views[] = {
        {"Body", _bodyView}, {"Scope", _scopeView}, {"Muzzle", _muzzleView}, {"Silencer", _muzzleView},
        {"Clip", _clipView}, {"Ammo", _ammoView},   {"Grip", _gripView}};
    for (const auto& [name, view] : views) {
        if (name == partName) {
            return view;
        }
    }
    return nullptr;
}

// None, or a view of another preset, matches nothing and leaves all seven inactive.
void RifleViewPreset::ActivateOnly(const SceneObject* view) const {
    for (SceneObject* own : {_baseView, _scopeView, _bodyView, _muzzleView, _clipView, _gripView, _ammoView}) {
        own->SetActive(own == view);
    }
}

}  // namespace quorrel
