#pragma once

#include <memory>

#include "engine/scene/codec.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A copy of a tree, in no scene and with no step run. References among its fields stay inside it.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

/// Visits the references in the declared fields of all components of a tree.
void VisitTreeRefs(const SceneObject& root, const RefVisitor& visit);

}  // namespace engine
