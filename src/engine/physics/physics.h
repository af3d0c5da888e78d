#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

struct RaycastHit {
    Ref<Collider> collider;
    /// The object of the collider's body, or else the collider's own.
    Ref<SceneObject> object;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

/// Rays against the enabled colliders of all scenes, as they stand at this moment. Triggers are hit too. A ray ignores
/// a collider that it starts inside, and one without a direction hits nothing.
namespace Physics {

/// Every layer but "IgnoreRaycast".
LayerMask DefaultLayers();

/// The nearest hit.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, LayerMask layers = DefaultLayers());

/// One hit to a collider. They are not in order of distance, but their order is the same in every run.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, LayerMask layers = DefaultLayers());

/// Against that collider alone.
std::optional<RaycastHit> Raycast(const Collider& collider, const Ray& ray, float maxDistance = Infinity);

/// The first thing that a ball moved along the ray touches. The distance is that which its centre has travelled.
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = Infinity,
                                     LayerMask layers = DefaultLayers());

}  // namespace Physics
}  // namespace engine
