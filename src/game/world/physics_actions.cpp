/*
 * Offers mission actions a set of named changes to the body, collider, layer and parent of the
 * object it sits on. Several go through Free, which sets the kinematic flag, gravity and
 * constraints together, so that nothing lingers from an earlier action in those three.
 * UnparentFromAll chains other actions and leaves one for later. The component has no state of its
 * own.
 */
#include "game/world/physics_actions.h"

#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/world/people/behaviours/movement.h"
#include "game/world/targets/hitable.h"

namespace quorrel {
namespace {

namespace Constraints = engine::Constraints;

const engine::Registered<PhysicsActions> registered;

constexpr float ColliderGrowth = 20;
constexpr float GrowthDelaySeconds = 1;

}  // namespace

void PhysicsActions::Describe(engine::Type<PhysicsActions>& type) {
    type.Method("SetKinematic", &PhysicsActions::SetKinematic);
    type.Method("SetColliderState", &PhysicsActions::SetColliderState);
    type.Method("SetFleeingRigidBody", &PhysicsActions::SetFleeingRigidBody);
    type.Method("LockXZPosition", &PhysicsActions::LockXZPosition);
    type.Method("DeactivateGravityAndKinematic", &PhysicsActions::DeactivateGravityAndKinematic);
    type.Method("ResetVelocity", &PhysicsActions::ResetVelocity);
    type.Method("MultiplyCollider", &PhysicsActions::MultiplyCollider);
    type.Method("UnparentFromAll", &PhysicsActions::UnparentFromAll);
    type.Method("ChangeLayer", &PhysicsActions::ChangeLayer);
    type.Method("MakeJeepRigidOnFall", &PhysicsActions::MakeJeepRigidOnFall);
}

engine::Rigidbody& PhysicsActions::Rigidbody() const {
    return *Get<engine::Rigidbody>();
}

void PhysicsActions::Free(bool gravity, int constraints) const {
    Rigidbody().SetKinematic(false);
    Rigidbody().SetUseGravity(gravity);
    Rigidbody().SetConstraints(constraints);
}

// The two directions do not mirror each other. True changes the kinematic flag alone, while false
// resets gravity and constraints too, so an upright body switched on and off again comes back
// without constraints.
void PhysicsActions::SetKinematic(bool active) {
    if (active) {
        Rigidbody().SetKinematic(true);
    } else {
        Free(true, Constraints::None);
    }
}

void PhysicsActions::SetColliderState(bool state) {
    Get<engine::Collider>()->SetEnabled(state);
}

void PhysicsActions::SetFleeingRigidBody() {
    Free(true, Constraints::Upright);
}

void PhysicsActions::LockXZPosition() {
    // This replaces the whole set, so an earlier Upright is lost. Y stays free, and gravity and
    // the kinematic flag are left as they were.
    Rigidbody().SetConstraints(Constraints::PositionX | Constraints::PositionZ);
}

void PhysicsActions::DeactivateGravityAndKinematic() {
    Free(false, Constraints::None);
}

void PhysicsActions::ResetVelocity() {
    Rigidbody().SetVelocity(engine::Vector3(0.0f));
    Rigidbody().SetAngularVelocity(engine::Vector3(0.0f));
}

void PhysicsActions::MultiplyCollider() {
    engine::BoxCollider& box = *Get<engine::BoxCollider>();
    box.SetEnabled(true);
    // Grows from the present size, so calls add up: a side of 1 metre becomes 20, and after a
    // second call 400.
    box.SetSize(box.Size() * ColliderGrowth);
    Owner().SetLayer(0);
}

void PhysicsActions::UnparentFromAll() {
    Owner().SetParent(nullptr);
    DeactivateGravityAndKinematic();
    ResetVelocity();
    // Optional, unlike the body and the box collider, which this action cannot do without.
    if (Hitable* hitable = Get<Hitable>()) {
        hitable->SetIndestructable(false);
    }
    StartDrifting();
    // The box grows only after a second, when the object has already been cut loose.
    CallAfter(GrowthDelaySeconds, [this] { MultiplyCollider(); });
}

void PhysicsActions::StartDrifting() {
    if (Person::Movement* motion = Get<Person::Movement>()) {
        motion->Enable();
    }
}

void PhysicsActions::MakeJeepRigidOnFall() {
    // Changes the surface only. Whether the object falls at all is up to the body, which the other
    // actions set.
    Get<engine::BoxCollider>()->SetMaterial({.friction = 0.9f, .bounciness = 0.05f});
}

}  // namespace quorrel
