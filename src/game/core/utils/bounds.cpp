/*
 * Merges the world boxes of renderers or colliders into one and answers simple questions about
 * such lists. The box functions gather their solids and hand them to `Around`, and what they pass
 * as its starting box decides whether the origin is part of the result.
 */
#include "game/core/utils/bounds.h"

#include "engine/physics/collider.h"
#include "engine/render/detail_levels.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"

namespace quorrel {
namespace {

using engine::Bounds;
using engine::Collider;
using engine::Ref;
using engine::Renderer;

// The starting box is always part of the result, so the default one brings in the origin. A caller
// that wants a tight box has to pass one that belongs to it.
template <class Solid>
Bounds Around(const std::vector<Ref<Solid>>& solids, Bounds box = {}) {
    for (const Ref<Solid>& solid : solids) {
        box.Encapsulate(solid->WorldBounds());
    }
    return box;
}

}  // namespace

Bounds VantorUtils::GetBounds(const engine::SceneObject& object, engine::LayerMask excluded) {
    std::vector<Ref<Renderer>> renderers = object.GetAllInChildren<Renderer>();
    // Has to come before the first renderer is taken as the starting box, or an excluded one could
    // enlarge the result.
    std::erase_if(renderers, [&](const Renderer* renderer) { return excluded.Contains(renderer->Owner().Layer()); });
    return Around(renderers, renderers.empty() ? Bounds{object.Position()} : renderers.front()->WorldBounds());
}

Bounds RenderersExtensions::Bound(const std::vector<Ref<Renderer>>& renderers) {
    return Around(renderers);
}

bool RenderersExtensions::AnyChildRendererIsVisible(const std::vector<Ref<Renderer>>& renderers) {
    return std::ranges::any_of(renderers, [](const Ref<Renderer>& renderer) { return renderer->IsVisible(); });
}

Bounds ColliderExtensions::Bound(const std::vector<Ref<Collider>>& colliders) {
    return Around(colliders);
}

engine::Vector3 ColliderExtensions::Closest(const std::vector<Ref<Collider>>& colliders,
                                            const engine::Vector3& target) {
    const auto nearest = std::ranges::min_element(colliders, {}, [&](const Ref<Collider>& collider) {
        return engine::Distance(target, collider->WorldBounds().ClosestPoint(target));
    });
    // The boxes only decide which collider wins, the first in the list on a tie; the result is its
    // owner's position, not the nearest point on the box.
    return nearest == colliders.end() ? engine::Vector3(0.0f) : (*nearest)->Owner().Position();
}

Bounds LODGroupExtensions::Bound(const engine::DetailLevels& group) {
    return Around(group.Owner().GetAllInChildren<Renderer>());
}

Bounds SceneExtensions::SceneBounds() {
    return Around(engine::Scenes::FindAll<Renderer>());
}

}  // namespace quorrel
