/*
 * Keeps the fixtures, the search trees and the simulation in step with the scene, and runs the
 * physics step. Changes only mark a fixture stale in its group; Refresh later rebuilds it or moves
 * it, before a step or a query needs it. Rebuild puts a fixture in one role: part of a moving
 * body, simulated alone, trigger, or query-only, and Dismount undoes that. A step simulates,
 * writes poses back, gathers touches and reports them last.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/body.h"

namespace engine {

namespace {

/// Scales, and places within a body, that differ by less than this differ by rounding alone.
constexpr float Tolerance = 1e-3f;
constexpr int MaxTriggerSamples = 32;

btTransform PoseOf(const SceneObject& object) {
    return ToBullet(object.Position(), object.Rotation());
}

// The third row of a rotation follows from the other two, so it needs no test.
bool NearlySame(const btTransform& a, const btTransform& b) {
    const auto near = [](const btVector3& x, const btVector3& y) { return x.distance2(y) < Tolerance * Tolerance; };
    return near(a.getOrigin(), b.getOrigin()) && near(a.getBasis()[0], b.getBasis()[0]) &&
           near(a.getBasis()[1], b.getBasis()[1]);
}

}  // namespace

void PhysicsWorld::MarkStale(Fixture& fixture) {
    if (!std::exchange(fixture.stale, true)) {
        GroupOf(fixture).stale.push_back(&fixture);
    }
}

void PhysicsWorld::Remove(Fixture& fixture) {
    Dismount(fixture);
    Group& group = GroupOf(fixture);
    if (const auto found = std::ranges::find(group.stale, &fixture); found != group.stale.end()) {
        // `passed` counts entries at the front of the list. With 5 stale and 3 of them passed,
        // erasing the second must leave 2 passed, or one not yet looked at would be skipped.
        if (found - group.stale.begin() < static_cast<std::ptrdiff_t>(group.passed)) {
            --group.passed;
        }
        group.stale.erase(found);
    }
}

void PhysicsWorld::Relayer(Fixture& fixture) {
    Group& group = GroupOf(fixture);
    group.tree.Relayer(fixture);
    // Entries were passed over for the layers that they were on at the time, so all must be looked
    // at again.
    group.passed = 0;
    // Noted even for a fixture that has no leaf yet, or FixturesAlong could skip the group before
    // its first refresh.
    group.layers = group.layers | LayerMask::Only(fixture.collider.Owner().Layer());
}

void PhysicsWorld::Outdate(Fixture& fixture) {
    fixture.outdated = true;
    MarkStale(fixture);
    // The fixture may already be stale and passed over, and then MarkStale does nothing. Relayer
    // resets `passed`, which gets it looked at again.
    Relayer(fixture);
}

void PhysicsWorld::Add(Rigidbody& body) {
    _bodies.push_back(&body);
    _simulation.Add(*body._body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    std::erase(_bodies, &body);
    _simulation.Remove(*body._body);
    for (Fixture* part : std::exchange(body._body->Parts(), {})) {
        // With a carrier still set, a later Dismount would call Reassemble and put the removed
        // body back into the simulation.
        part->carrier = nullptr;
        part->collider.Invalidate();
    }
    body._body->Assemble();
}

void PhysicsWorld::Settle(Rigidbody& body) {
    Refresh(_touchable);
    body.AdoptObjectPose();
}

void PhysicsWorld::Sleep(Rigidbody& body) {
    Settle(body);
    body._body->Sleep();
    _simulation.Rested(*body._body);
}

Fixture* PhysicsWorld::FixtureOf(const Collider& collider) {
    Fixture* fixture = collider._fixture.get();
    if (fixture && fixture->stale) {
        // The whole group is refreshed, because refreshing one fixture alone would clear its flag
        // but leave its entry, and the next MarkStale would list it twice.
        Refresh(GroupOf(*fixture));
    }
    return fixture && fixture->shape ? fixture : nullptr;
}

std::vector<Fixture*> PhysicsWorld::FixturesAlong(const Ray& ray, float radius, float distance, LayerMask layers) {
    // Most casts look for the ground, and no query-only fixture lies on its layers. What the simulation holds is
    // brought up to date all the same.
    const auto holds = [&](const Group& group) { return (layers & group.layers) != LayerMask{}; };
    Refresh(_touchable, layers);
    if (holds(_queryOnly)) {
        Refresh(_queryOnly, layers);
    }
    std::vector<Fixture*> found;
    for (Group* group : {&_touchable, &_queryOnly}) {
        if (!holds(*group)) {
            continue;
        }
        std::ranges::copy_if(
            group->tree.Along(ray, radius, distance, layers), std::back_inserter(found),
            [&](const Fixture* fixture) { return layers.Contains(fixture->collider.Owner().Layer()); });
    }
    std::ranges::sort(found, {}, [](const Fixture* fixture) { return fixture->collider.InstanceId(); });
    return found;
}

void PhysicsWorld::OnPhysicsStep() {
    Refresh(_touchable);
    for (Rigidbody* body : _bodies) {
        body->AdoptObjectPose();
    }
    _simulation.Step(Time::PhysicsStepSeconds);
    for (Rigidbody* body : _bodies) {
        body->AdoptSimulatedPose();
        body->ShowPose(1.0f);
    }

    _touches.clear();
    _simulation.CollectTouches(_touches);
    // The bodies have taken on new poses since the first refresh, and Sense reads those of the
    // fixtures.
    if (!_triggers.empty()) {
        Refresh(_touchable);
    }
    for (Fixture* trigger : _triggers) {
        Sense(*trigger);
    }
    // This comes last because handlers may destroy colliders, while `_touches` holds bare pointers
    // and the loops above walk `_bodies` and `_triggers`.
    _reporter.Report(_touches);
}

PhysicsWorld::Group& PhysicsWorld::GroupOf(const Fixture& fixture) {
    return fixture.collider.IsQueryOnly() ? _queryOnly : _touchable;
}

void PhysicsWorld::Refresh(Group& group) {
    for (Fixture* fixture : group.stale) {
        Refresh(*fixture);
    }
    group.stale.clear();
    group.passed = 0;
}

void PhysicsWorld::Refresh(Group& group, LayerMask layers) {
    // Most casts look at the same layers as the last, and so need only look at what has gone stale since.
    const bool narrower = (layers & ~group.passedLayers) == LayerMask{};
    // The first `passed` entries were left stale by the last call and are on none of
    // `passedLayers`, so a mask within those can skip them. With 6 stale and 4 passed, only the
    // last two are looked at; if the fifth is refreshed and the sixth is not, the sixth moves up
    // and 5 are passed.
    size_t kept = narrower ? group.passed : 0;
    for (size_t i = kept; i < group.stale.size(); ++i) {
        Fixture* fixture = group.stale[i];
        if (layers.Contains(fixture->collider.Owner().Layer()) || SimulatedAsItIs(group, *fixture)) {
            Refresh(*fixture);
        } else {
            group.stale[kept++] = fixture;
        }
    }
    group.stale.resize(kept);
    group.passed = kept;
    group.passedLayers = layers;
}

bool PhysicsWorld::SimulatedAsItIs(const Group& group, const Fixture& fixture) const {
    // These must be refreshed whatever their layer, since the simulation holds them directly or
    // they await a rebuild. Triggers and parts of bodies that have merely moved can wait for the
    // full refresh before the next step.
    return &group == &_touchable && (fixture.simulatedAlone || fixture.outdated);
}

void PhysicsWorld::Refresh(Fixture& fixture) {
    const Vector3 scale = fixture.collider.Owner().WorldScale();
    // The tolerance is relative: about 0.0035 for a scale of (2, 2, 2). The comparison is with the
    // scale of the last rebuild, so small changes add up until they count.
    if (fixture.outdated || Distance(scale, fixture.scale) > Tolerance * Magnitude(scale)) {
        Rebuild(fixture, scale);
    } else if (fixture.shape) {
        Follow(fixture);
    }
    fixture.stale = false;
    fixture.outdated = false;
}

void PhysicsWorld::Rebuild(Fixture& fixture, const Vector3& scale) {
    // This must come before the old shape is replaced, as the simulation may still hold it. If
    // there is no new shape, the fixture stays out of the tree and the simulation.
    Dismount(fixture);
    const Collider& collider = fixture.collider;
    fixture.body = collider.AttachedBody();
    fixture.mobile = fixture.mobile || fixture.body;
    const bool solid = !collider.IsTrigger() && !collider.IsQueryOnly();
    const bool carried = solid && fixture.body && fixture.body->_simulated;
    fixture.scale = scale;
    fixture.shape = collider.MakeShape(scale, carried);
    if (!fixture.shape) {
        return;
    }

    fixture.shape->Bullet().setUserPointer(&fixture);
    fixture.object.setCollisionShape(&fixture.shape->Bullet());
    fixture.object.setFriction(std::max(collider.Material().friction, 0.0f));
    fixture.object.setRestitution(Clamp01(collider.Material().bounciness));
    // Set before the fixture is placed, since the tree takes its box from this pose.
    fixture.object.setWorldTransform(PoseOf(collider.Owner()) * fixture.shape->Offset());
    GroupOf(fixture).tree.Place(fixture);
    if (carried) {
        fixture.carrier = fixture.body->_body.get();
        fixture.inCarrier = PoseOf(fixture.body->Owner()).inverseTimes(fixture.Pose());
        fixture.carrier->Parts().push_back(&fixture);
        Reassemble(*fixture.carrier);
    } else if (solid) {
        fixture.simulatedAlone = true;
        _simulation.Add(fixture);
    } else if (!collider.IsQueryOnly()) {
        _triggers.push_back(&fixture);
    }
}

void PhysicsWorld::Follow(Fixture& fixture) {
    const btTransform pose = PoseOf(fixture.collider.Owner()) * fixture.shape->Offset();
    if (pose == fixture.Pose()) {
        return;
    }
    fixture.mobile = true;
    const btVector3 travel = pose.getOrigin() - fixture.Pose().getOrigin();
    fixture.object.setWorldTransform(pose);
    GroupOf(fixture).tree.Place(fixture, travel);
    if (fixture.simulatedAlone) {
        _simulation.Moved(fixture);
    } else if (fixture.carrier) {
        const btTransform inCarrier = PoseOf(fixture.body->Owner()).inverseTimes(pose);
        // A part that merely rides along keeps its place within the body, so the body is not
        // reassembled and its contacts last. The stored place changes only on reassembly, so slow
        // drift is noticed in the end.
        if (!NearlySame(inCarrier, fixture.inCarrier)) {
            fixture.inCarrier = inCarrier;
            Reassemble(*fixture.carrier);
        }
    }
}

void PhysicsWorld::Dismount(Fixture& fixture) {
    GroupOf(fixture).tree.Remove(fixture);
    std::erase(_triggers, &fixture);
    if (std::exchange(fixture.simulatedAlone, false)) {
        _simulation.Remove(fixture);
    }
    if (Body* carrier = std::exchange(fixture.carrier, nullptr)) {
        // Taken off the list first, so that the body is assembled from the remaining parts.
        std::erase(carrier->Parts(), &fixture);
        Reassemble(*carrier);
    }
}

void PhysicsWorld::Reassemble(Body& body) {
    // Bullet's contacts refer to the old shape, and leaving the world is the one way to drop them all.
    _simulation.Remove(body);
    body.Assemble();
    _simulation.Add(body);
}

void PhysicsWorld::ShowBodies(float fraction) {
    for (Rigidbody* body : _bodies) {
        body->AdoptObjectPose();
        body->ShowPose(fraction);
    }
}

void PhysicsWorld::Sense(Fixture& trigger) {
    const Rigidbody* body = trigger.body;
    const btVector3 travel = ToBullet(body ? body->Velocity() * Time::PhysicsStepSeconds : Vector3(0.0f));
    btDbvtVolume swept = trigger.Volume();
    // The box is stretched back over the way just covered: with a travel of 3 along x, one from 10
    // to 11 becomes one from 7 to 11.
    swept.SignedExpand(-travel);
    for (Fixture* other : _touchable.tree.Near(swept, ~trigger.collider.IgnoredLayers())) {
        const bool related = other == &trigger || (body && other->body == body);
        // The tree's boxes have slack, so the present ones are compared before the costlier
        // overlap test. If two triggers each find the other, ContactReporter keeps one touch for
        // the pair.
        if (!related && (trigger.mobile || other->mobile) && trigger.collider.MayTouch(other->collider) &&
            Intersect(swept, other->Volume()) && OverlapOnTheWay(trigger, travel, *other)) {
            _touches.push_back({.first = &trigger, .second = other, .sensed = true});
        }
    }
}

bool PhysicsWorld::OverlapOnTheWay(Fixture& trigger, const btVector3& travel, Fixture& other) {
    // A rocket moves many times its length in a step, and must not skip a wall.
    const btVector3 size = trigger.Volume().Lengths();
    // The steps are no longer than the thinnest side, up to the cap. A box 0.5 metres thin that
    // travels 3 metres is tested 6 times, from its end back to 2.5 metres behind it; the start
    // itself is left out.
    const int samples = Clamp(CeilToInt(travel.length() / size[size.minAxis()]), 1, MaxTriggerSamples);
    // This refers to the fixture's own pose, which the loop shifts for each test. It must be put
    // back afterwards, since the tree and later tests read the same pose.
    btVector3& origin = trigger.object.getWorldTransform().getOrigin();
    const btVector3 end = origin;
    bool overlap = false;
    for (int i = 0; i < samples && !overlap; ++i) {
        origin = end - travel * static_cast<float>(i) / static_cast<float>(samples);
        overlap = _simulation.Overlap(trigger, other);
    }
    origin = end;
    return overlap;
}

}  // namespace engine
