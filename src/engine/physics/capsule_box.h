#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btVector3.h>

namespace engine {

/// The nearest points of a segment and a box that stands at the origin of its own axes, in those axes.
struct SegmentBoxNearest {
    btVector3 onSegment;
    btVector3 onBox;
};

/// Where the segment from `from` to `to` comes nearest to the box of those half sizes, which are not negative; a
/// segment that passes through the box meets it at every point inside, and one of them is given. A segment may be a
/// point.
SegmentBoxNearest NearestOfSegmentAndBox(const btVector3& from, const btVector3& to, const btVector3& halfSize);

/// Contacts between a capsule and a box, worked out exactly. Every person's capsule meets a box of the ground in every
/// step, which the general test for convex shapes finds by iterating towards the nearest points; this finds the same
/// points at a small part of its cost. Like that test, it gives the one nearest point each step and leaves it to the
/// pair's manifold to keep the points of earlier steps that still hold. The dispatcher makes one for each pair of a
/// capsule and a box that may touch, in its own pool, and frees it with the pair. A capsule whose axis enters the box
/// is pushed out through the face that needs the least push.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    /// `swapped` when the box is the pair's first object.
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
                        const btCollisionObjectWrapper* second, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Registered with the dispatcher for each order of the two shapes.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override;
    };

private:
    btPersistentManifold* _manifold = nullptr;
    bool _swapped;
};

}  // namespace engine
