#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {
class Collider;
class DetailLevels;
class Renderer;
}  // namespace engine

namespace quorrel {

namespace VantorUtils {

/// The box in the world around the renderers at and below the object, but for those on excluded layers. With none,
/// an empty one at the object.
engine::Bounds GetBounds(const engine::SceneObject& object, engine::LayerMask excluded = {});

}  // namespace VantorUtils

// Each `Bound` below also takes in the world's origin.

namespace RenderersExtensions {

engine::Bounds Bound(const std::vector<engine::Ref<engine::Renderer>>& renderers);
bool AnyChildRendererIsVisible(const std::vector<engine::Ref<engine::Renderer>>& renderers);

}  // namespace RenderersExtensions

namespace ColliderExtensions {

engine::Bounds Bound(const std::vector<engine::Ref<engine::Collider>>& colliders);

/// The position of the collider whose box comes nearest to the target; the origin if there is none.
engine::Vector3 Closest(const std::vector<engine::Ref<engine::Collider>>& colliders, const engine::Vector3& target);

}  // namespace ColliderExtensions

namespace LODGroupExtensions {

engine::Bounds Bound(const engine::DetailLevels& group);

}  // namespace LODGroupExtensions

namespace SceneExtensions {

/// Of all open scenes.
engine::Bounds SceneBounds();

}  // namespace SceneExtensions
}  // namespace quorrel
