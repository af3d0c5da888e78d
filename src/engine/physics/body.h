#pragma once

#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet_maths.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct Fixture;

/// The simulated side of a `Rigidbody`. Its pose is that of the scene object; Bullet's own is at the centre of mass.
class Body {
public:
    Body();

    btRigidBody& Bullet() { return _body; }

    void Configure(const Rigidbody& settings);

    /// The solid parts. Whoever changes the list must call `Assemble` before the next step.
    std::vector<Fixture*>& Parts() { return _parts; }
    /// Builds the shape from the parts, and moves the centre of mass to their middle.
    void Assemble();

    btTransform Pose() const { return _body.getWorldTransform() * _massFrame.inverse(); }
    void SetPose(const btTransform& pose);

    // Each of these wakes the body, unless it changes nothing.
    void SetVelocity(const Vector3& velocity);
    void SetAngularVelocity(const Vector3& velocity);
    void AddForce(const Vector3& force, ForceMode mode);
    void AddTorque(const Vector3& torque, ForceMode mode);

    void Sleep();

private:
    btCollisionShape& Combine();
    void UpdateInertia();

    btEmptyShape _nothing;
    std::optional<btCompoundShape> _compound;
    btRigidBody _body;
    btTransform _massFrame = btTransform::getIdentity();
    /// The inertia of one kilogram of the shape.
    btVector3 _unitInertia;
    float _mass = 1.0f;
    std::vector<Fixture*> _parts;
};

}  // namespace engine
