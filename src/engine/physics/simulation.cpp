/*
 * Runs Bullet's world for moving bodies and fixed obstacles, deciding which shapes may touch, how
 * contacts push and who is woken. The constructor installs the callbacks that Bullet then calls
 * during a step, with TestPair filtering whole objects and ShapesMayTouch the parts of compounds.
 * After contacts are found and before they are solved, LevelFooting straightens the ground under
 * upright bodies. Obstacles sleep and their bounds are not refreshed by steps, so adding, removing
 * or moving one must wake the bodies around it. _resting serves that search: it may hold bodies
 * that have since woken, but must not lack one that sleeps.
 */
#include "engine/physics/simulation.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixture.h"

namespace engine {

namespace {

constexpr int SolverIterations = 6;
constexpr int PooledPairs = 512;
constexpr float MinBounceSpeed = 1.0f;  // metres a second
constexpr float TouchDistance = 0.01f;  // metres
/// The upward part of a normal from which a contact is footing. A capsule climbs steps of up to 0.8 of its radius.
constexpr float MinFootingRise = 0.2f;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = PooledPairs;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = PooledPairs;
    return sizes;
}

/// A compound has no fixture: it is asked about again, part by part.
bool ShapesMayTouch(const btCollisionShape* first, const btCollisionShape* second) {
    // True for a compound lets Bullet go on to its parts, for which this same function is called
    // as the child shape callback.
    return first->getUserPointer() == nullptr || second->getUserPointer() == nullptr ||
           Fixture::Of(*first).collider.MayTouch(Fixture::Of(*second).collider);
}

bool IsUpright(const btCollisionObject* object) {
    // The upcast gives null for a plain collision object, such as an obstacle, which therefore
    // never counts as upright. A body locked about all three axes does count.
    const btRigidBody* body = btRigidBody::upcast(object);
    return body && body->getAngularFactor().x() == 0.0f && body->getAngularFactor().z() == 0.0f;
}

/// Makes whatever an upright body stands on hold it straight up. A kerb's edge would otherwise stop a slow walker, and
/// throw a runner into the air.
void LevelFooting(btPersistentManifold& manifold) {
    const bool firstStands = IsUpright(manifold.getBody0()) && manifold.getBody1()->isStaticObject();
    const bool secondStands = IsUpright(manifold.getBody1()) && manifold.getBody0()->isStaticObject();
    if (!firstStands && !secondStands) {
        return;
    }
    // Bullet's contact normal points from the second body towards the first, so the push on a
    // standing second body is upward when the normal points down.
    const btVector3 up = ToBullet(firstStands ? Axis::Up : Axis::Down);
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btVector3& normal = manifold.getContactPoint(i).m_normalWorldOnB;
        // A capsule of radius 0.5 against a step of 0.3 meets its edge with a rise of (0.5 - 0.3)
        // / 0.5 = 0.4, which is levelled. A wall's normal has almost no rise and stays as it is,
        // so it still stops the body.
        if (normal.dot(up) > MinFootingRise) {
            normal = up;
        }
    }
}

void TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto shapeOf = [](const btBroadphaseProxy* proxy) {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getCollisionShape();
    };
    if (ShapesMayTouch(shapeOf(pair.m_pProxy0), shapeOf(pair.m_pProxy1))) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    } else if (pair.m_algorithm != nullptr) {
        // They have only now begun to ignore each other, and their old contacts would go on pushing.
        pair.m_algorithm->~btCollisionAlgorithm();
        // The algorithm lives in the dispatcher's memory, hence the destructor call by hand before
        // the memory is given back. The pair's pointer must become null, so that Bullet makes a
        // new algorithm if the two may touch again.
        dispatcher.freeCollisionAlgorithm(std::exchange(pair.m_algorithm, nullptr));
    }
}

Fixture& FixtureAt(const btCollisionObject& object, int partIndex) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) {
        return Fixture::Of(shape);
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // An index outside the parts is drawn to the nearest one: among three parts, -1 gives the
    // first and 7 the last.
    return Fixture::Of(*compound.getChildShape(Clamp(partIndex, 0, compound.getNumChildShapes() - 1)));
}

void Wake(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<btCollisionObject*>(proxy.m_clientObject);
    // Bodies that are awake are left alone, because activate would also restart their countdown to
    // sleep. On static objects activate does nothing.
    if (!object->isActive()) {
        object->activate();
    }
}

struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        Wake(*proxy);
        return true;
    }
};

struct OverlapFinder : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Only real penetration counts; shapes that just meet, at a distance of 0, do not overlap.
        found = found || point.getDistance() < 0.0f;
        return 0.0f;
    }

    bool found = false;
};

}  // namespace

// Bullet calls this within each step ahead of the solver, so the solver works with the levelled
// normals.
void Simulation::World::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    for (int i = 0; i < getDispatcher()->getNumManifolds(); ++i) {
        LevelFooting(*getDispatcher()->getManifoldByIndexInternal(i));
    }
}

Simulation::Simulation()
    : _configuration(PoolSizes()),
      _dispatcher(&_configuration),
      _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
    _dispatcher.setNearCallback(TestPair);
    // Bullet looks algorithms up by the ordered pair of shape types, so both orders are
    // registered, and this one is told that its shapes arrive the other way round.
    _boxCapsule.m_swapped = true;
    _dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_capsuleBox);
    _dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &_boxCapsule);
    // Steps now refresh the bounds of active objects only, which spares the many sleeping
    // obstacles but obliges Moved to refresh them itself.
    _world.setForceUpdateAllAabbs(false);
    _world.getSolverInfo().m_numIterations = SolverIterations;
    _world.getSolverInfo().m_restitutionVelocityThreshold = MinBounceSpeed;

    // These callbacks are globals of Bullet, so they hold for every Bullet world in the program.
    gCompoundChildShapePairCallback = ShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = ShapesMayTouch;
    gCalculateCombinedFrictionCallback = [](const btCollisionObject* first, const btCollisionObject* second) {
        // The geometric mean: 0.4 on 0.9 gives 0.6, and a surface with no friction slides on
        // everything.
        return std::sqrt(first->getFriction() * second->getFriction());
    };
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* first, const btCollisionObject* second) {
        // The bouncier of the two decides, so a ball of 0.5 bounces the same on a floor of 0.
        return std::max(first->getRestitution(), second->getRestitution());
    };
}

void Simulation::Add(Body& body) {
    _world.addRigidBody(&body.Bullet());
    _bodies.push_back(&body.Bullet());
    // A body can arrive asleep, and Moved would not find it unless it were noted here.
    if (!body.Bullet().isActive()) {
        Rested(body);
    }
}

void Simulation::Rested(Body& body) {
    // A body may be put to sleep again before the next step rebuilds the list, and is listed once.
    if (std::ranges::find(_resting, &body.Bullet()) == _resting.end()) {
        _resting.push_back(&body.Bullet());
    }
}

void Simulation::Remove(Body& body) {
    // Must come before the removal, which takes away the broadphase proxy that the search reads
    // its bounds from.
    WakeAround(body.Bullet());
    _world.removeRigidBody(&body.Bullet());
    std::erase(_bodies, &body.Bullet());
    std::erase(_resting, &body.Bullet());
}

void Simulation::Add(Fixture& obstacle) {
    obstacle.object.forceActivationState(ISLAND_SLEEPING);
    // Obstacles collide with everything except the static group that they are in, so no pairs are
    // made between them.
    _world.addCollisionObject(&obstacle.object, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Only after being added does the obstacle have a proxy to search with.
    WakeAround(obstacle.object);
}

void Simulation::Remove(Fixture& obstacle) {
    WakeAround(obstacle.object);
    _world.removeCollisionObject(&obstacle.object);
}

void Simulation::Moved(Fixture& obstacle) {
    // What touched it where it was and what touches it where it is are woken alike. Only a resting body can wake,
    // and those are far fewer than the city's obstacles that a search of the broadphase would pass on the way to
    // them; each is tested as that search tests its boxes.
    const btBroadphaseProxy& proxy = *obstacle.object.getBroadphaseHandle();
    // Copied before the update, which overwrites the bounds in the same proxy.
    const btDbvtVolume before = btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
    _world.updateSingleAabb(&obstacle.object);
    const btDbvtVolume after = btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
    for (btRigidBody* body : _resting) {
        const auto* handle = static_cast<const btDbvtProxy*>(body->getBroadphaseHandle());
        if (!body->isActive() && handle != nullptr &&
            (Intersect(handle->leaf->volume, before) || Intersect(handle->leaf->volume, after))) {
            body->activate();
        }
    }
}

void Simulation::Step(float seconds) {
    // With 0 substeps Bullet advances once by exactly the given time, without saving up remainders
    // or interpolating.
    _world.stepSimulation(seconds, 0);
    // A step is where bodies come to rest, besides `Rested`.
    _resting.clear();
    std::ranges::copy_if(_bodies, std::back_inserter(_resting),
                         [](const btRigidBody* body) { return !body->isActive(); });
}

void Simulation::CollectTouches(std::vector<FixturePair>& touches) {
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // Bullet keeps points that have drifted slightly apart. One counts as a touch if it is
            // within the distance or if the solver pushed at it in this step.
            if (point.getDistance() <= TouchDistance || point.getAppliedImpulse() > 0.0f) {
                touches.push_back({.first = &FixtureAt(*manifold.getBody0(), point.m_index0),
                                   .second = &FixtureAt(*manifold.getBody1(), point.m_index1),
                                   .point = FromBullet(point.getPositionWorldOnB()),
                                   .normal = FromBullet(point.m_normalWorldOnB)});
                break;
            }
        }
    }
}

bool Simulation::Overlap(Fixture& first, Fixture& second) {
    OverlapFinder finder;
    _world.contactPairTest(&first.object, &second.object, finder);
    return finder.found;
}

void Simulation::WakeAround(const btCollisionObject& object) {
    Waker waker;
    // The object must be in the world, or it has no proxy. Bounds are compared, not shapes, so a
    // near neighbour may be woken too.
    const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    _broadphase.aabbTest(proxy.m_aabbMin, proxy.m_aabbMax, waker);
}

}  // namespace engine
