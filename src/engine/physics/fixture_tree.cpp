#include "engine/physics/fixture_tree.h"

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

constexpr float Slack = 0.25f;  // metres that a fixture can move before the tree must change
/// Metres more on each axis, on the side to which it moved, so that one that moves steadily, such as a car, leaves its
/// box far less often.
constexpr float SlackAhead = 2.0f;

struct Collector : btDbvt::ICollide {
    explicit Collector(std::vector<Fixture*>& list) : found(list) { found.clear(); }

    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<Fixture*>(leaf->data)); }

    std::vector<Fixture*>& found;
};

std::optional<FixtureHit> CastRay(Fixture& fixture, const Ray& ray, float distance) {
    const btTransform& pose = fixture.Pose();
    const Ray local(FromBullet(pose.invXform(ToBullet(ray.origin))),
                    FromBullet(ToBullet(ray.direction) * pose.getBasis()));
    const std::optional<SurfaceHit> hit = fixture.shape->Raycast(local, distance);
    if (!hit || hit->distance > distance) {
        return std::nullopt;
    }
    return FixtureHit{hit->distance, ray.GetPoint(hit->distance), FromBullet(pose.getBasis() * ToBullet(hit->normal))};
}

std::optional<FixtureHit> CastBall(Fixture& fixture, const Ray& ray, float radius, float distance) {
    const btSphereShape ball(radius);
    const btTransform from = ToBullet(ray.origin, NoRotation);
    const btTransform to = ToBullet(ray.GetPoint(distance), NoRotation);
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&ball, from, to, &fixture.object, &fixture.shape->Bullet(), fixture.Pose(),
                                        result, 0.0f);
    if (!result.hasHit() || result.m_closestHitFraction <= 0.0f) {
        return std::nullopt;
    }
    return FixtureHit{result.m_closestHitFraction * distance, FromBullet(result.m_hitPointWorld),
                      FromBullet(result.m_hitNormalWorld)};
}

}  // namespace

void FixtureTree::Place(Fixture& fixture, const btVector3& travel) {
    btDbvtVolume volume = fixture.Volume();
    if (fixture.leaf == nullptr) {
        fixture.leaf = _tree.insert(volume, &fixture);
        _balancer.Balance(_tree);
    } else {
        btVector3 ahead(0, 0, 0);
        for (int axis = 0; axis < 3; ++axis) {
            ahead[axis] = travel[axis] > 0 ? SlackAhead : travel[axis] < 0 ? -SlackAhead : 0;
        }
        _tree.update(fixture.leaf, volume, ahead, Slack);
    }
}

void FixtureTree::Remove(Fixture& fixture) {
    if (fixture.leaf != nullptr) {
        _tree.remove(std::exchange(fixture.leaf, nullptr));
    }
}

const std::vector<Fixture*>& FixtureTree::Near(const btDbvtVolume& volume) {
    Collector collector(_found);
    _tree.collideTVNoStackAlloc(_tree.m_root, volume, _stack, collector);
    return _found;
}

const std::vector<Fixture*>& FixtureTree::Along(const Ray& ray, float radius, float distance) {
    btVector3 inverseDirection;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverseDirection[axis] = ray.direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / ray.direction[axis];
        signs[axis] = inverseDirection[axis] < 0.0f;
    }
    const btVector3 origin = ToBullet(ray.origin);
    const btVector3 reach = ToBullet(Vector3(radius + VectorTolerance));
    Collector collector(_found);
    _tree.rayTestInternal(_tree.m_root, origin, origin, inverseDirection, signs, distance, -reach, reach, _stack,
                          collector);
    return _found;
}

std::optional<FixtureHit> Cast(Fixture& fixture, const Ray& ray, float radius, float maxDistance) {
    // Only the stretch near the fixture is tested: it is finite, and short enough to be precise.
    Bounds bounds = fixture.WorldBounds();
    bounds.extents += radius + Slack;
    const std::optional<float> skipped = bounds.IntersectRay(ray);
    if (!skipped || *skipped >= maxDistance) {
        return std::nullopt;
    }
    const Ray near(ray.GetPoint(*skipped), ray.direction);
    const float distance = std::min(maxDistance - *skipped, Magnitude(bounds.Size()));
    std::optional<FixtureHit> hit =
        radius > 0.0f ? CastBall(fixture, near, radius, distance) : CastRay(fixture, near, distance);
    if (hit) {
        hit->distance += *skipped;
    }
    return hit;
}

}  // namespace engine
