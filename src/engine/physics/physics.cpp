/*
 * Answers ray and ball casts by asking PhysicsWorld for the fixtures near the path and testing
 * each with Cast. A ray is a ball of radius 0, so casts through the whole world share CastAll, and
 * SphereCast picks the nearest of its hits.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace engine::Physics {

namespace {

bool IsUsable(const Ray& ray) {
    // The comparison also fails for a direction that is not a number. An origin is refused if its
    // squared length is not finite, which covers infinite coordinates too.
    return SqrMagnitude(ray.direction) > 0.0f && std::isfinite(SqrMagnitude(ray.origin));
}

std::optional<RaycastHit> HitOf(Fixture& fixture, const Ray& ray, float radius, float maxDistance) {
    const std::optional<FixtureHit> hit = Cast(fixture, ray, radius, maxDistance);
    if (!hit) {
        return std::nullopt;
    }
    return RaycastHit{&fixture.collider, &fixture.collider.BodyObject(), hit->point, hit->normal, hit->distance};
}

std::vector<RaycastHit> CastAll(const Ray& ray, float radius, float maxDistance, LayerMask layers) {
    std::vector<RaycastHit> hits;
    if (!IsUsable(ray)) {
        return hits;
    }
    for (Fixture* fixture : PhysicsWorld::Get().FixturesAlong(ray, radius, maxDistance, layers)) {
        if (std::optional<RaycastHit> hit = HitOf(*fixture, ray, radius, maxDistance)) {
            hits.push_back(std::move(*hit));
        }
    }
    return hits;
}

}  // namespace

LayerMask DefaultLayers() {
    return ~LayerMask::Of({"IgnoreRaycast"});
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    return SphereCast(ray, 0.0f, maxDistance, layers);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers) {
    return CastAll(ray, 0.0f, maxDistance, layers);
}

std::optional<RaycastHit> Raycast(const Collider& collider, const Ray& ray, float maxDistance) {
    // No layer mask applies here, so a collider on "IgnoreRaycast" can be hit. The fixture is null
    // for a collider that has no shape.
    Fixture* fixture = PhysicsWorld::Get().FixtureOf(collider);
    return fixture && IsUsable(ray) ? HitOf(*fixture, ray, 0.0f, maxDistance) : std::nullopt;
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layers) {
    const std::vector<RaycastHit> hits = CastAll(ray, radius, maxDistance, layers);
    // Of equal distances the first wins, which is the one with the lowest instance id, as
    // FixturesAlong sorts by that.
    const auto nearest = std::ranges::min_element(hits, {}, &RaycastHit::distance);
    return nearest == hits.end() ? std::nullopt : std::optional(*nearest);
}

}  // namespace engine::Physics
