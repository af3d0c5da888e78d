/*
 * Pairs each Bullet shape with a ray test of its own. Rays are expected in the shape's axes with
 * its centre as origin, since the tests apply neither centre nor rotation. The factory functions
 * at the end clean up sizes and choose the class. A mesh may have its tree built on another
 * thread, and whatever uses that tree first waits for it.
 */
#include "engine/physics/collision_shape.h"

#include <algorithm>
#include <future>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/render/mesh_data.h"

namespace engine {

namespace {

constexpr float MinSize = 0.001f;    // metres
constexpr float HullMargin = 0.01f;  // metres

class BoxShape : public CollisionShape {
public:
    BoxShape(const Vector3& center, const Vector3& halfSize)
        : CollisionShape(center), _halfSize(halfSize), _shape(ToBullet(halfSize)) {}

    btCollisionShape& Bullet() override { return _shape; }
    // The distance limit is not used here, so a hit may lie beyond it.
    std::optional<SurfaceHit> Raycast(const Ray& ray, float) override { return RaycastBox(ray, _halfSize); }

private:
    Vector3 _halfSize;
    btBoxShape _shape;
};

class SphereShape : public CollisionShape {
public:
    SphereShape(const Vector3& center, float radius) : CollisionShape(center), _shape(radius) {}

    btCollisionShape& Bullet() override { return _shape; }
    std::optional<SurfaceHit> Raycast(const Ray& ray, float) override {
        return RaycastCapsule(ray, _shape.getRadius(), 0.0f);
    }

private:
    btSphereShape _shape;
};

class CapsuleShape : public CollisionShape {
public:
    CapsuleShape(const Vector3& center, const Vector3& axis, float radius, float length)
        : CollisionShape(center, FromToRotation(Axis::Up, axis)), _shape(radius, length) {}

    btCollisionShape& Bullet() override { return _shape; }
    std::optional<SurfaceHit> Raycast(const Ray& ray, float) override {
        return RaycastCapsule(ray, _shape.getRadius(), _shape.getHalfHeight());
    }

private:
    btCapsuleShape _shape;
};

struct NearestFrontFace : btTriangleRaycastCallback {
    NearestFrontFace(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int) override {
        normal = FromBullet(hitNormal);
        // Bullet keeps the returned fraction as its new limit, so later triangles are reported
        // only if they are nearer, and the normal left at the end is the nearest one's.
        return fraction;
    }

    std::optional<Vector3> normal;
};

/// Rays meet the triangles themselves, also where bodies meet their hull.
class MeshShape : public CollisionShape {
public:
    /// `ahead`: the tree of a shape that is not convex is built on another thread, and waited for when first used.
    MeshShape(const MeshData& mesh, const Vector3& scale, const Vector3& center, bool convex, bool ahead)
        : CollisionShape(center), _indices(mesh.indices.begin(), mesh.indices.end()) {
        _points.reserve(mesh.vertices.size());
        for (const Vertex& vertex : mesh.vertices) {
            _points.push_back(vertex.position * scale - center);
        }
        // An odd number of negative scales turns the triangles inside out, and rays would then
        // meet their backs. Reversing the whole list flips each one: 0 1 2, 3 4 5 becomes 5 4 3, 2
        // 1 0. Two negative scales amount to a half turn and need nothing.
        const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
        if (mirrored) {
            std::ranges::reverse(_indices);
        }

        const int pointCount = static_cast<int>(_points.size());
        // Bullet reads the points and indices in place, so neither vector may change size from
        // here on.
        _triangles.emplace(static_cast<int>(_indices.size() / 3), _indices.data(), 3 * sizeof(int), pointCount,
                           &_points[0].x, sizeof(Vector3));
        if (ahead && !convex) {
            // The thread writes to `_surface` through `this`, so other methods call `Built` before
            // they touch it, and the object must stay where it is.
            _building = std::async(std::launch::async, [this] { _surface.emplace(&*_triangles, true); });
            return;
        }
        _surface.emplace(&*_triangles, true);
        if (convex) {
            _hull.emplace(&_points[0].x, pointCount, sizeof(Vector3));
            _hull->optimizeConvexHull();
            _hull->setMargin(HullMargin);
            // The hull's cached box includes the margin, so it is worked out again after the
            // margin changes.
            _hull->recalcLocalAabb();
        }
    }

    // The tree's thread works on these members, so it has to end before they are destroyed.
    ~MeshShape() override { Built(); }

    btCollisionShape& Bullet() override {
        Built();
        return _hull ? static_cast<btCollisionShape&>(*_hull) : *_surface;
    }

    std::optional<SurfaceHit> Raycast(const Ray& ray, float maxDistance) override {
        Built();
        const btVector3 from = ToBullet(ray.origin);
        const btVector3 to = ToBullet(ray.GetPoint(maxDistance));
        NearestFrontFace nearest(from, to);
        _surface->performRaycast(&nearest, from, to);
        if (!nearest.normal) {
            return std::nullopt;
        }
        // The fraction is a share of the ray's length: 0.25 of a 40 metre ray is a hit at 10
        // metres. The limit therefore has to be finite.
        return SurfaceHit{nearest.m_hitFraction * maxDistance, *nearest.normal};
    }

private:
    void Built() {
        if (_building.valid()) {
            // This leaves the future invalid, so later calls return at once.
            _building.get();
        }
    }

    std::vector<Vector3> _points;
    std::vector<int> _indices;
    std::optional<btTriangleIndexVertexArray> _triangles;
    std::optional<btBvhTriangleMeshShape> _surface;
    std::optional<btConvexHullShape> _hull;
    std::future<void> _building;
};

}  // namespace

std::unique_ptr<CollisionShape> CollisionShape::Box(const Vector3& center, const Vector3& size) {
    // Mirrored sizes lose their sign and flat ones gain a little thickness: (-2, 0, 4) gives half
    // sizes of (1, 0.0005, 2).
    return std::make_unique<BoxShape>(center, glm::max(glm::abs(size), MinSize) / 2.0f);
}

std::unique_ptr<CollisionShape> CollisionShape::Capsule(const Vector3& center, const Vector3& axis, float radius,
                                                        float height) {
    radius = std::max(radius, MinSize);
    // The height includes both caps: radius 0.5 and height 2 leave a length of 1, while height 1
    // leaves none and gives a sphere.
    const float length = height - 2.0f * radius;
    if (length < MinSize) {
        return std::make_unique<SphereShape>(center, radius);
    }
    return std::make_unique<CapsuleShape>(center, axis, radius, length);
}

std::unique_ptr<CollisionShape> CollisionShape::Mesh(const MeshData& mesh, const Vector3& scale, bool convex) {
    if (mesh.indices.empty()) {
        return nullptr;
    }
    return std::make_unique<MeshShape>(mesh, scale, mesh.CalculateBounds().center * scale, convex, false);
}

std::unique_ptr<CollisionShape> CollisionShape::MeshAhead(const MeshData& mesh, const Vector3& scale) {
    if (mesh.indices.empty()) {
        return nullptr;
    }
    // No hull is made on this path, so the shape only suits colliders that are neither convex nor
    // moving.
    return std::make_unique<MeshShape>(mesh, scale, mesh.CalculateBounds().center * scale, false, true);
}

}  // namespace engine
