#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/base/ref.h"
#include "engine/physics/collision_shape.h"

namespace engine {

class Body;
class Collider;
class Rigidbody;

/// An enabled collider as the physics code sees it. The collider owns it, and the shape's user pointer leads back here.
struct Fixture {
    explicit Fixture(Collider& owner) : collider(owner) {}

    Collider& collider;
    Ref<Rigidbody> body;

    /// None until it is first refreshed, and for a mesh collider without a mesh.
    std::unique_ptr<CollisionShape> shape;
    Vector3 scale{0.0f};

    /// The shape in its place in the world, as the scene has it. A solid fixture that no moving body carries is
    /// simulated as this object, which nothing can push.
    btCollisionObject object;
    bool simulatedAlone = false;
    /// The moving body that this is a solid part of, and the shape's frame within that of the body's object.
    Body* carrier = nullptr;
    btTransform inCarrier = btTransform::getIdentity();

    btDbvtNode* leaf = nullptr;
    /// The layer among whose boxes the leaf is.
    int leafLayer = 0;
    /// Its object has moved since the last refresh.
    bool stale = false;
    /// Something else about it has changed, and it must be built anew.
    bool outdated = true;
    /// It is on a rigid body or has moved. A trigger notices a collider only if one of the two is mobile.
    bool mobile = false;

    static Fixture& Of(const btCollisionShape& shape) { return *static_cast<Fixture*>(shape.getUserPointer()); }

    const btTransform& Pose() const { return object.getWorldTransform(); }

    btDbvtVolume Volume() const {
        btVector3 min;
        btVector3 max;
        shape->Bullet().getAabb(Pose(), min, max);
        return btDbvtVolume::FromMM(min, max);
    }

    Bounds WorldBounds() const {
        const btDbvtVolume volume = Volume();
        return {FromBullet(volume.Center()), FromBullet(volume.Extents())};
    }
};

}  // namespace engine
