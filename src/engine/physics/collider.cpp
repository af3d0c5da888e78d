/*
 * Holds a collider's settings and tells the physics world when its fixture no longer matches them.
 * The fixture lives from `OnEnable` to `OnDisable`, and without one `Invalidate` and the pose
 * callback do nothing. A new trigger flag or material outdates the fixture, while a new pose only
 * marks it stale.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<Collider> registered;

}  // namespace

void PhysicsMaterial::Describe(Type<PhysicsMaterial>& type) {
    type.Field("friction", &PhysicsMaterial::friction);
    type.Field("bounciness", &PhysicsMaterial::bounciness);
}

void Collider::Describe(Type<Collider>& type) {
    type.Field("isTrigger", &Collider::_isTrigger);
    type.Field("queryOnly", &Collider::_queryOnly);
    type.Field("material", &Collider::_material);
    type.Field("ignoreLayers", &Collider::_ignoreLayers);
    type.Method("SetTrigger", &Collider::SetTrigger);
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetTrigger(bool isTrigger) {
    if (std::exchange(_isTrigger, isTrigger) != isTrigger) {
        Invalidate();
    }
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    if (std::exchange(_material, material) != material) {
        Invalidate();
    }
}

Ref<Rigidbody> Collider::AttachedBody() const {
    // An outdated fixture may name a former body, so the hierarchy is searched instead, inactive
    // objects included.
    return _fixture && !_fixture->outdated ? _fixture->body : Owner().GetInParents<Rigidbody>(Inactive::Include);
}

SceneObject& Collider::BodyObject() const {
    const Ref<Rigidbody> body = AttachedBody();
    return body ? body->Owner() : Owner();
}

Bounds Collider::WorldBounds() const {
    const Fixture* fixture = PhysicsWorld::Get().FixtureOf(*this);
    return fixture ? fixture->WorldBounds() : Bounds{Owner().Position()};
}

void Collider::Ignore(Collider& other, bool ignore) {
    // The pair is kept on one side only, so both lists are cleared first. A repeated call then
    // adds no duplicate, and either collider can undo what the other began.
    std::erase(_ignored, &other);
    std::erase(other._ignored, this);
    if (ignore) {
        _ignored.emplace_back(&other);
    }
}

bool Collider::MayTouch(const Collider& other) const {
    const auto ignores = [](const Collider& one, const Collider& another) {
        return one._ignoreLayers.Contains(another.Owner().Layer()) ||
               std::find(one._ignored.begin(), one._ignored.end(), &another) != one._ignored.end();
    };
    return !ignores(*this, other) && !ignores(other, *this);
}

void Collider::Invalidate() {
    if (_fixture) {
        PhysicsWorld::Get().Outdate(*_fixture);
    }
}

void Collider::OnEnable() {
    WatchPose();
    _fixture = std::make_unique<Fixture>(*this);
    Invalidate();
    Foresee();
}

void Collider::OnDisable() {
    // The world is handed the fixture itself, so it has to let go before the fixture is destroyed.
    PhysicsWorld::Get().Remove(*_fixture);
    _fixture.reset();
}

void Collider::OnPoseChanged() {
    if (_fixture) {
        PhysicsWorld::Get().MarkStale(*_fixture);
    }
}

void Collider::OnHierarchyChanged() {
    if (_fixture) {
        PhysicsWorld::Get().Relayer(*_fixture);
    }
    // Without a fixture, or with an outdated one, both sides are the same search and nothing
    // happens.
    if (AttachedBody() != Owner().GetInParents<Rigidbody>(Inactive::Include)) {
        Invalidate();
    }
}

}  // namespace engine
