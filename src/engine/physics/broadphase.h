#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

/// Rebuilds a tree of boxes once it has grown by a quarter. This replaces Bullet's gradual tidying, which compares
/// addresses and so would make two runs differ.
class TreeBalancer {
public:
    void Balance(btDbvt& tree);

private:
    int _balancedLeaves = 0;
};

/// Finds the pairs of objects whose boxes overlap, in an order that is the same in every run. A box that moves is
/// given room ahead of it, so that one that moves steadily, such as a car's, is placed again only every few frames.
class Broadphase : public btDbvtBroadphase {
public:
    Broadphase();
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

private:
    TreeBalancer _balancer;
};

}  // namespace engine
