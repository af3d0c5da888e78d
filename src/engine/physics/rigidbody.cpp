/*
 * Carries settings, pushes and poses between a scene object and its Bullet body. Setters store a
 * value and pass the component to Body::Configure, while SetSimulated moves the body in and out of
 * PhysicsWorld. Four poses link the two sides: _previous and _current hold the simulated motion,
 * _shown and _seen what the object was given and what it read back. AdoptObjectPose feeds outside
 * moves to the body, AdoptSimulatedPose takes up the result of a step, and ShowPose writes the
 * blend to the object.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<Rigidbody> registered;

}  // namespace

void Rigidbody::Describe(Type<Rigidbody>& type) {
    type.CreationOrder(-1);  // Scripts push their bodies in their create steps.
    type.Field("mass", &Rigidbody::_mass);
    type.Field("drag", &Rigidbody::_drag);
    type.Field("angularDrag", &Rigidbody::_angularDrag);
    type.Field("useGravity", &Rigidbody::_useGravity);
    type.Field("isKinematic", &Rigidbody::_isKinematic);
    type.Field("constraints", &Rigidbody::_constraints);
    type.Field("interpolate", &Rigidbody::_interpolate);
    type.Method("SetUseGravity", &Rigidbody::SetUseGravity);
    type.Method("SetKinematic", &Rigidbody::SetKinematic);
    type.Method("Sleep", &Rigidbody::Sleep);
}

Rigidbody::Rigidbody() : _body(std::make_unique<Body>()) {}
// Defined here because destroying the unique_ptr needs the complete Body, which the header only
// declares.
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    _body->Configure(*this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    _body->Configure(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    _body->Configure(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (std::exchange(_useGravity, useGravity) != useGravity) {
        _body->Configure(*this);
    }
}

void Rigidbody::SetKinematic(bool isKinematic) {
    if (std::exchange(_isKinematic, isKinematic) != isKinematic) {
        SetSimulated(!isKinematic && IsActiveAndEnabled());
    }
}

void Rigidbody::SetConstraints(int constraints) {
    _constraints = constraints;
    _body->Configure(*this);
}

Vector3 Rigidbody::Velocity() const {
    return FromBullet(_body->Bullet().getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Asks TakesMotion and not _simulated, so an enabled, non-kinematic component passes a
    // velocity on even while it is out of the simulation.
    if (TakesMotion()) {
        _body->SetVelocity(velocity);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return FromBullet(_body->Bullet().getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (TakesMotion()) {
        _body->SetAngularVelocity(velocity);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_simulated) {
        _body->AddForce(force, mode);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (_simulated) {
        // The spin that a torque gives depends on the body's shape and pose, so both are brought
        // up to date first.
        PhysicsWorld::Get().Settle(*this);
        _body->AddTorque(torque, mode);
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(Owner().TransformDirection(force), mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(Owner().TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
    if (_simulated) {
        PhysicsWorld::Get().Settle(*this);
        _body->AddForce(force, mode);
        // The lever arm starts at the centre of mass, which must be current. A force of (0, 0, 10)
        // applied 2 along x from it gives a torque of (0, -20, 0).
        _body->AddTorque(Cross(point - FromBullet(_body->Bullet().getCenterOfMassPosition()), force), mode);
    }
}

void Rigidbody::Sleep() {
    if (_simulated) {
        PhysicsWorld::Get().Sleep(*this);
    }
}

bool Rigidbody::IsSleeping() const {
    return !_body->Bullet().isActive();
}

void Rigidbody::SetSimulated(bool simulated) {
    if (simulated && !_simulated) {
        // All four poses start equal, so the object does not glide in from where it was when last
        // simulated.
        _previous = _current = _shown = _seen = {Owner().Position(), Owner().Rotation()};
        _body->Configure(*this);
        _body->SetPose(ToBullet(_current.position, _current.rotation));
        PhysicsWorld::Get().Add(*this);
    } else if (!simulated && _simulated) {
        PhysicsWorld::Get().Remove(*this);
        _body->Sleep();
    }
    _simulated = simulated;
    // _simulated already has its new value here, so whatever Invalidate leads to sees the new
    // state.
    for (const Ref<Collider>& collider : Owner().GetAllInChildren<Collider>()) {
        collider->Invalidate();
    }
}

void Rigidbody::AdoptObjectPose() {
    const Pose pose{Owner().Position(), Owner().Rotation()};
    // Compared with _seen, not _shown, or rounding below a parent would pass for a move.
    if (pose == _seen) {
        return;
    }
    // Each is taken alone: a script that turns the object must not also drag the body back to where it was shown.
    if (pose.position != _seen.position) {
        // Both ends of the glide are set, which makes the move a jump.
        _previous.position = _current.position = _shown.position = pose.position;
    }
    if (pose.rotation != _seen.rotation) {
        _previous.rotation = _current.rotation = _shown.rotation = pose.rotation;
    }
    _seen = pose;
    // The half that was not written keeps its simulated value, not the blended one on show.
    _body->SetPose(ToBullet(_current.position, _current.rotation));
}

void Rigidbody::AdoptSimulatedPose() {
    // Done for a sleeping body too, so that both ends become equal and blending stops.
    _previous = _current;
    if (!IsSleeping()) {
        const btTransform pose = _body->Pose();
        _current = {FromBullet(pose.getOrigin()), FromBullet(pose.getRotation())};
    }
}

void Rigidbody::ShowPose(float fraction) {
    Pose pose = _current;
    // With y going from 0 to 1 over a step, a fraction of 0.25 shows 0.25; at 1 the simulated pose
    // is shown exactly.
    if (_interpolate && fraction < 1.0f && _previous != _current) {
        pose = {Lerp(_previous.position, _current.position, fraction),
                Lerp(_previous.rotation, _current.rotation, fraction)};
    }
    if (std::exchange(_shown, pose) != pose) {
        Owner().SetPosition(pose.position);
        Owner().SetRotation(pose.rotation);
        // Read back at once, so that AdoptObjectPose can tell a later write from this one.
        _seen = {Owner().Position(), Owner().Rotation()};
    }
}

}  // namespace engine
