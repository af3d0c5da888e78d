/*
 * Gives a character its hair at the start, lets others hide it, and passes the end of a death clip
 * up to the person above.
 */
#include "game/world/people/person_model.h"

#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "engine/scene/type.h"
#include "game/core/utils/sampling.h"
#include "game/world/level_facts.h"

namespace quorrel {

const engine::Registered<PersonModel> registered;

// The bones and hit colliders are required because the accessors follow the bones unchecked. Hair
// may be left empty. FallEnded is registered by name so that the clips can call it.
void PersonModel::Describe(engine::Type<PersonModel>& type) {
    type.Field("head", &PersonModel::_head).Required();
    type.Field("body", &PersonModel::_body).Required();
    type.Field("leftHand", &PersonModel::_leftHand).Required();
    type.Field("rightHand", &PersonModel::_rightHand).Required();
    type.Field("headHitCollider", &PersonModel::_headHitCollider).Required();
    type.Field("bodyHitCollider", &PersonModel::_bodyHitCollider).Required();
    type.Field("hair", &PersonModel::_hair);
    type.Field("showHair", &PersonModel::_showHair);
    type.Method("FallEnded", &PersonModel::FallEnded);
}

void PersonModel::SetShowHair(bool show) {
    _showHair = show;
    if (_hairInstance) {
        _hairInstance->SetActive(show);
    }
}

void PersonModel::OnStart() {
    // A hat put on earlier has already cleared _showHair, so no hair is made that would have to be
    // hidden.
    if (_showHair && !_hair.empty()) {
        _hairInstance =
            engine::Instantiate(VantorUtils::Sample(_hair, LevelFacts::Random())->Root(), {.parent = _head});
    }
}

void PersonModel::FallEnded() {
    // Goes upwards because the person sits above the model; there it ends the dying and starts the
    // ground effect.
    Owner().SendMessageUpwards("OnFallEnded");
}

}  // namespace quorrel
