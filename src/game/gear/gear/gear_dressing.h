#pragma once

#include "engine/scene/scene_object.h"

namespace quorrel::Player::Gear {

/// Puts a clone of a gear model under `anchor`, at its origin and in its layer, with its skin following the joints of
/// `body`: two joints a vertex at the lowest quality, else four. None for no model.
engine::Ref<engine::SceneObject> DressOn(const engine::SceneObject* model, engine::SceneObject& anchor,
                                         const engine::SceneObject& body, int layer);

}  // namespace quorrel::Player::Gear
