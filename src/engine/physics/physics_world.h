#pragma once

#include "engine/physics/contact_reporter.h"
#include "engine/physics/fixture_tree.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"
#include "engine/scene/system.h"

namespace engine {

/// Keeps the simulation in step with the scene. Colliders and bodies report to it; games use "physics.h" instead.
/// A collider that has changed is only noted, and is brought up to date when a ray or a step next needs it.
class PhysicsWorld : public System {
public:
    static PhysicsWorld& Get() { return System::Get<PhysicsWorld>(); }

    void MarkStale(Fixture& fixture);
    void Remove(Fixture& fixture);
    /// Call when the fixture's object has moved to another layer.
    void Relayer(Fixture& fixture);
    /// Call when the fixture must be built anew.
    void Outdate(Fixture& fixture);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    /// Gives a simulated body its present shape and pose.
    void Settle(Rigidbody& body);
    /// Stops a simulated body until something wakes it.
    void Sleep(Rigidbody& body);

    /// Up to date; none if the collider is not active and enabled, or has no shape.
    Fixture* FixtureOf(const Collider& collider);
    /// The fixtures that a cast may meet, oldest first.
    std::vector<Fixture*> FixturesAlong(const Ray& ray, float radius, float distance, LayerMask layers);

private:
    /// Query-only fixtures move with every bone, so they are kept where steps need not look.
    struct Group {
        FixtureTree tree;
        std::vector<Fixture*> stale;
        /// The first so many that are stale are on none of these layers, and have been left so by a cast.
        size_t passed = 0;
        LayerMask passedLayers;
        /// Every layer that one of its fixtures has been on since it was made, so that a cast on none of them
        /// passes the group by.
        LayerMask layers;
    };

    void OnBeforePhysicsStep() override { ShowBodies(1.0f); }
    void OnPhysicsStep() override;
    void OnPhysicsDone(float leftover) override { ShowBodies(leftover); }

    Group& GroupOf(const Fixture& fixture);
    void Refresh(Group& group);
    /// Brings up to date those on the layers, for a cast, so that the rest can wait for a cast that may meet them:
    /// a crowd's bones and bodies move in every frame, and most casts look for the ground. What the simulation
    /// itself holds is brought up to date all the same, so that it changes when it did; a step, and whatever else
    /// looks at every fixture, brings the whole group up to date first.
    void Refresh(Group& group, LayerMask layers);
    /// Whether a cast must bring it up to date even off its layers.
    bool SimulatedAsItIs(const Group& group, const Fixture& fixture) const;
    void Refresh(Fixture& fixture);
    void Rebuild(Fixture& fixture, const Vector3& scale);
    void Follow(Fixture& fixture);
    void Dismount(Fixture& fixture);
    void Reassemble(Body& body);
    void ShowBodies(float fraction);
    void Sense(Fixture& trigger);
    bool OverlapOnTheWay(Fixture& trigger, const btVector3& travel, Fixture& other);

    Simulation _simulation;
    Group _touchable;
    Group _queryOnly;
    std::vector<Rigidbody*> _bodies;
    std::vector<Fixture*> _triggers;
    std::vector<FixturePair> _touches;
    ContactReporter _reporter;
};

}  // namespace engine
