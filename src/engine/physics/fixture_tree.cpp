/*
 * Keeps a tree of boxes for each layer and finds the fixtures that a box or a ray may meet. Place,
 * Relayer and Remove keep each fixture's leaf and `leafLayer` in step with the trees, and
 * `_filled` with which trees hold anything. Near and Along both search through Collect, which
 * reuses one result list. The boxes are larger than the fixtures, so a find is only a candidate,
 * and Cast then tests the shape itself.
 */
#include "engine/physics/fixture_tree.h"

#include <bit>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.h"

namespace engine {

namespace {

constexpr float Slack = 0.25f;  // metres that a fixture can move before the tree must change
/// Metres more on each axis, on the side to which it moved, so that one that moves steadily, such as a car, leaves its
/// box far less often.
constexpr float SlackAhead = 2.0f;

struct Collector : btDbvt::ICollide {
    explicit Collector(std::vector<Fixture*>& list) : found(list) {}

    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<Fixture*>(leaf->data)); }

    std::vector<Fixture*>& found;
};

std::optional<FixtureHit> CastRay(Fixture& fixture, const Ray& ray, float distance) {
    const btTransform& pose = fixture.Pose();
    // The pose holds no scale, so distances are the same in both frames. A vector times the basis
    // is turned by the inverse rotation.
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
    // A fraction of 0 means that the ball touches at its very start, which counts as starting
    // inside. Otherwise a fraction of 0.25 over 8 metres is a hit at 2 metres.
    if (!result.hasHit() || result.m_closestHitFraction <= 0.0f) {
        return std::nullopt;
    }
    return FixtureHit{result.m_closestHitFraction * distance, FromBullet(result.m_hitPointWorld),
                      FromBullet(result.m_hitNormalWorld)};
}

}  // namespace

void FixtureTree::Place(Fixture& fixture, const btVector3& travel) {
    if (fixture.leaf == nullptr) {
        Insert(fixture);
        return;
    }
    if (fixture.leafLayer != fixture.collider.Owner().Layer()) {
        Relayer(fixture);
    }
    btVector3 ahead(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        ahead[axis] = travel[axis] > 0 ? SlackAhead : travel[axis] < 0 ? -SlackAhead : 0;
    }
    btDbvtVolume volume = fixture.Volume();
    // Bullet leaves the leaf alone while its box still contains the new one. Otherwise the new box
    // grows by Slack on all sides and then by `ahead`: a move along +x gives 0.25 metres behind
    // and 2.25 in front.
    _layers[fixture.leafLayer].tree.update(fixture.leaf, volume, ahead, Slack);
}

void FixtureTree::Relayer(Fixture& fixture) {
    if (fixture.leaf != nullptr && fixture.leafLayer != fixture.collider.Owner().Layer()) {
        Remove(fixture);
        Insert(fixture);
    }
}

void FixtureTree::Insert(Fixture& fixture) {
    fixture.leafLayer = fixture.collider.Owner().Layer();
    Layer& layer = _layers[fixture.leafLayer];
    btDbvtVolume volume = fixture.Volume();
    fixture.leaf = layer.tree.insert(volume, &fixture);
    layer.balancer.Balance(layer.tree);
    _filled = _filled | LayerMask::Only(fixture.leafLayer);
}

void FixtureTree::Remove(Fixture& fixture) {
    if (fixture.leaf != nullptr) {
        // The owner may have changed layers already, so only `leafLayer` tells which tree holds
        // the leaf. Clearing the pointer makes a second call do nothing and lets Place insert the
        // fixture afresh.
        btDbvt& tree = _layers[fixture.leafLayer].tree;
        tree.remove(std::exchange(fixture.leaf, nullptr));
        if (tree.m_root == nullptr) {
            _filled = _filled & ~LayerMask::Only(fixture.leafLayer);
        }
    }
}

template <class Search>
const std::vector<Fixture*>& FixtureTree::Collect(LayerMask layers, const Search& search) {
    _found.clear();
    Collector collector(_found);
    // Each turn takes the lowest layer left and clears its bit: 0b10100 gives layer 2, then 4.
    for (uint32_t left = (layers & _filled).bits; left != 0; left &= left - 1) {
        search(_layers[std::countr_zero(left)].tree, collector);
    }
    return _found;
}

const std::vector<Fixture*>& FixtureTree::Near(const btDbvtVolume& volume, LayerMask layers) {
    return Collect(layers, [&](const btDbvt& tree, Collector& collector) {
        tree.collideTVNoStackAlloc(tree.m_root, volume, _stack, collector);
    });
}

const std::vector<Fixture*>& FixtureTree::Along(const Ray& ray, float radius, float distance, LayerMask layers) {
    btVector3 inverseDirection;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        // Dividing by zero would give infinity, which times zero is not a number when the origin
        // lies in the plane of a box's face.
        inverseDirection[axis] = ray.direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / ray.direction[axis];
        signs[axis] = inverseDirection[axis] < 0.0f;
    }
    const btVector3 origin = ToBullet(ray.origin);
    const btVector3 reach = ToBullet(Vector3(radius + VectorTolerance));
    return Collect(layers, [&](const btDbvt& tree, Collector& collector) {
        // Bullet limits this search by `distance` and does not read the end point, so the origin
        // is passed twice. An infinite distance would have no finite end.
        tree.rayTestInternal(tree.m_root, origin, origin, inverseDirection, signs, distance, -reach, reach, _stack,
                             collector);
    });
}

std::optional<FixtureHit> Cast(Fixture& fixture, const Ray& ray, float radius, float maxDistance) {
    // Only the stretch near the fixture is tested: it is finite, and short enough to be precise.
    Bounds bounds = fixture.WorldBounds();
    // The slack lets the cast start clear of the shape, since CastBall drops a ball that touches
    // it at the start.
    bounds.extents += radius + Slack;
    const std::optional<float> skipped = bounds.IntersectRay(ray);
    if (!skipped || *skipped >= maxDistance) {
        return std::nullopt;
    }
    const Ray near(ray.GetPoint(*skipped), ray.direction);
    // No ray stays in the box for longer than its diagonal. A 2 metre cube and a ball of radius
    // 0.5 give sides of 3.5 metres, and so at most about 6.06 metres to test, even if
    // `maxDistance` is infinite.
    const float distance = std::min(maxDistance - *skipped, Magnitude(bounds.Size()));
    std::optional<FixtureHit> hit =
        radius > 0.0f ? CastBall(fixture, near, radius, distance) : CastRay(fixture, near, distance);
    if (hit) {
        hit->distance += *skipped;
    }
    return hit;
}

}  // namespace engine
