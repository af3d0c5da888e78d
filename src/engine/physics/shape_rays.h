#pragma once

#include <optional>

#include "engine/base/geometry.h"

namespace engine {

/// Where a ray meets a surface.
struct SurfaceHit {
    float distance = 0.0f;
    Vector3 normal{0.0f};
};

// Exact ray tests against shapes centred on the origin. Bullet's own are iterative and out by up to a centimetre,
// which a head at full zoom shows. A ray that starts inside misses.

std::optional<SurfaceHit> RaycastBox(const Ray& ray, const Vector3& halfSize);

/// The capsule lies along y, with the centres of its caps `halfLength` from the origin; at 0 it is a sphere.
std::optional<SurfaceHit> RaycastCapsule(const Ray& ray, float radius, float halfLength);

}  // namespace engine
