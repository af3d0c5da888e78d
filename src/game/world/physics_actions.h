#pragma once

#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

namespace quorrel {

/// Ready-made changes to an object's physics, for mission actions to call by name. Each throws `Error` if the object
/// lacks the body or collider that it is about.
class PhysicsActions : public engine::Component {
public:
    static void Describe(engine::Type<PhysicsActions>& type);

    engine::Rigidbody& Rigidbody() const;

    /// False also turns gravity on and frees all constraints.
    void SetKinematic(bool active);
    void SetColliderState(bool state);
    /// Upright and under gravity, as a runner has to be.
    void SetFleeingRigidBody();
    void LockXZPosition();
    /// Free and weightless.
    void DeactivateGravityAndKinematic();
    void ResetVelocity();
    /// Makes the box collider large enough to be hit from afar.
    void MultiplyCollider();
    /// Cuts it loose, to drift off as something that can be shot down.
    void UnparentFromAll();
    /// Starts its uncontrolled motion, if it has one.
    void StartDrifting();
    void ChangeLayer(int newLayer) { Owner().SetLayer(newLayer); }
    /// Makes the box collider land dead and grip.
    void MakeJeepRigidOnFall();

private:
    void Free(bool gravity, int constraints) const;
};

}  // namespace quorrel
