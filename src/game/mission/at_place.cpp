/*
 * Turns its object's local position and rotation into offsets from a named place under "Places/".
 */
#include "game/mission/at_place.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<AtPlace> registered;

void AtPlace::Describe(engine::Type<AtPlace>& type) {
    type.CreationOrder(-30);
    type.Field("place", &AtPlace::_place).Required();
}

void AtPlace::OnCreate() {
    const engine::Ref<engine::SceneObject> place = engine::Scenes::Find("Places/" + _place);
    if (!place) {
        throw engine::Error("The city has no place \"{}\"", _place);
    }
    // For an unrotated, unscaled place at x = 100, a local x of 5 becomes 105.
    Owner().SetPosition(place->TransformPoint(Owner().LocalPosition()));
    Owner().SetRotation(place->Rotation() * Owner().LocalRotation());
}

}  // namespace quorrel
