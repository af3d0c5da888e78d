#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/broadphase.h"
#include "engine/physics/capsule_box.h"
#include "engine/physics/fixture_pair.h"

namespace engine {

class Body;

/// Bullet's world: the moving bodies and the solid things that they run into. It owns neither.
class Simulation {
public:
    Simulation();

    void Add(Body& body);
    void Remove(Body& body);
    void Add(Fixture& obstacle);
    void Remove(Fixture& obstacle);

    /// Call after putting a body to sleep by hand.
    void Rested(Body& body);
    /// Call after placing an obstacle by hand.
    void Moved(Fixture& obstacle);

    void Step(float seconds);

    /// Adds the solid contacts of the last step. A pair may appear more than once.
    void CollectTouches(std::vector<FixturePair>& touches);

    /// Whether two shapes overlap where they stand, simulated or not.
    bool Overlap(Fixture& first, Fixture& second);

private:
    struct World : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

        void performDiscreteCollisionDetection() override;
    };

    /// Wakes the bodies that may have been resting on an object.
    void WakeAround(const btCollisionObject& object);

    btDefaultCollisionConfiguration _configuration;
    CapsuleBoxAlgorithm::CreateFunc _capsuleBox;
    CapsuleBoxAlgorithm::CreateFunc _boxCapsule;
    btCollisionDispatcher _dispatcher;
    Broadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    World _world;
    /// What `Add` put in the world, oldest first, and those of them that may be asleep.
    std::vector<btRigidBody*> _bodies;
    std::vector<btRigidBody*> _resting;
};

}  // namespace engine
