#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/bullet_maths.h"
#include "engine/physics/shape_rays.h"

namespace engine {

struct MeshData;

/// A collider's shape at its present scale. `center` is given in the collider's space, already scaled.
/// Sizes too small to simulate are raised to a millimetre.
class CollisionShape {
public:
    static std::unique_ptr<CollisionShape> Box(const Vector3& center, const Vector3& size);
    /// With a height of no more than its width this is a sphere.
    static std::unique_ptr<CollisionShape> Capsule(const Vector3& center, const Vector3& axis, float radius,
                                                   float height);
    /// None for a mesh without triangles.
    static std::unique_ptr<CollisionShape> Mesh(const MeshData& mesh, const Vector3& scale, bool convex);
    /// The same as `Mesh` without `convex`, its tree of triangles built on another thread while the caller goes on.
    /// Whatever uses it first waits for that.
    static std::unique_ptr<CollisionShape> MeshAhead(const MeshData& mesh, const Vector3& scale);

    virtual ~CollisionShape() = default;

    /// The shape's own frame within the collider's.
    const btTransform& Offset() const { return _offset; }

    virtual btCollisionShape& Bullet() = 0;

    /// Takes a ray in the shape's own frame, and a finite distance. The hit may lie beyond that distance.
    virtual std::optional<SurfaceHit> Raycast(const Ray& ray, float maxDistance) = 0;

protected:
    explicit CollisionShape(const Vector3& center, const Quaternion& rotation = NoRotation)
        : _offset(ToBullet(center, rotation)) {}

private:
    btTransform _offset;
};

}  // namespace engine
