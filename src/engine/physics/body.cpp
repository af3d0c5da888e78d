/*
 * Wraps a Bullet rigid body so that callers see the scene object's pose while Bullet works at the
 * centre of mass; _massFrame leads from one to the other. Configure takes over mass, gravity,
 * damping and frozen axes, and Assemble the shape. Both refresh the inertia, which depends on mass
 * and shape together.
 */
#include "engine/physics/body.h"

#include <cmath>

#include "engine/physics/fixture.h"
#include "engine/physics/gravity.h"

namespace engine {

namespace {

constexpr float MinMass = 1e-4f;          // kilograms
constexpr float SleepSpeed = 0.05f;       // metres a second
constexpr float SleepSpin = 0.1f;         // radians a second
constexpr float ShapelessInertia = 0.1f;  // that of a ball one metre across

/// 1 for each free axis and 0 for each frozen one, from the three bits that begin at `xBit`.
btVector3 Freedom(int constraints, int xBit) {
    // With xBit 2 and constraints 2 | 8, only y is free: (0, 1, 0).
    const auto free = [&](int axis) { return (constraints & (xBit << axis)) == 0 ? 1.0f : 0.0f; };
    return {free(0), free(1), free(2)};
}

/// Bullet's damping is the fraction lost in a second.
float Damping(float drag) {
    return 1.0f - std::exp(-drag);
}

/// One bad number would spread to every body that this one touches.
bool IsUsable(const Vector3& vector) {
    return std::isfinite(SqrMagnitude(vector));
}

}  // namespace

Body::Body() : _body(1.0f, nullptr, &_nothing), _unitInertia(ToBullet(Vector3(ShapelessInertia))) {
    // Without this flag, Bullet would overwrite the body's own gravity when it is added to a
    // world.
    _body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    _body.setSleepingThresholds(SleepSpeed, SleepSpin);
    UpdateInertia();
}

void Body::Configure(const Rigidbody& settings) {
    // Bullet takes a mass of 0 for a static body, hence the lower bound.
    _mass = std::max(settings.Mass(), MinMass);
    UpdateInertia();
    _body.setGravity(ToBullet(settings.UseGravity() ? Gravity : Vector3(0.0f)));
    _body.setDamping(Damping(settings.Drag()), Damping(settings.AngularDrag()));
    _body.setLinearFactor(Freedom(settings.GetConstraints(), Constraints::PositionX));
    _body.setAngularFactor(Freedom(settings.GetConstraints(), Constraints::RotationX));
    // Setting the velocities again strips what the body already had along axes that are now
    // frozen.
    SetVelocity(FromBullet(_body.getLinearVelocity()));
    SetAngularVelocity(FromBullet(_body.getAngularVelocity()));
    _body.activate();
}

void Body::Assemble() {
    // Read through the old mass frame and set again through the new one, so the object stays put
    // while its centre of mass moves.
    const btTransform pose = Pose();
    _unitInertia = ToBullet(Vector3(ShapelessInertia));
    _massFrame.setIdentity();
    if (_parts.empty()) {
        _body.setCollisionShape(&_nothing);
    } else {
        const Fixture& first = *_parts.front();
        // A lone part needs no compound: the mass frame takes on its placement instead.
        if (_parts.size() == 1) {
            _massFrame = first.inCarrier;
        }
        _body.setCollisionShape(_parts.size() == 1 ? &first.shape->Bullet() : &Combine());
        _body.getCollisionShape()->calculateLocalInertia(1.0f, _unitInertia);
        _body.setFriction(first.object.getFriction());
        _body.setRestitution(first.object.getRestitution());
    }
    UpdateInertia();
    SetPose(pose);
}

btCollisionShape& Body::Combine() {
    _compound.emplace(false);
    for (const Fixture* part : _parts) {
        _compound->addChildShape(part->inCarrier, &part->shape->Bullet());
    }
    btVector3 min;
    btVector3 max;
    _compound->getAabb(btTransform::getIdentity(), min, max);
    // Parts spanning x from 0 to 4 put the centre at 2, and the loop below then moves a part at 1
    // to -1. Children were added in the order of _parts, so the indices match.
    _massFrame.setOrigin((min + max) / 2.0f);
    for (int i = 0; i < _compound->getNumChildShapes(); ++i) {
        _compound->updateChildTransform(i, _massFrame.inverseTimes(_parts[i]->inCarrier));
    }
    return *_compound;
}

void Body::UpdateInertia() {
    _body.setMassProps(_mass, _unitInertia * _mass);
    _body.updateInertiaTensor();
}

void Body::SetPose(const btTransform& pose) {
    _body.setCenterOfMassTransform(pose * _massFrame);
    _body.activate();
}

void Body::SetVelocity(const Vector3& velocity) {
    const btVector3 allowed = ToBullet(velocity) * _body.getLinearFactor();
    if (IsUsable(velocity) && FromBullet(allowed) != FromBullet(_body.getLinearVelocity())) {
        _body.setLinearVelocity(allowed);
        _body.activate();
    }
}

void Body::SetAngularVelocity(const Vector3& velocity) {
    const btVector3 allowed = ToBullet(velocity) * _body.getAngularFactor();
    if (IsUsable(velocity) && FromBullet(allowed) != FromBullet(_body.getAngularVelocity())) {
        _body.setAngularVelocity(allowed);
        _body.activate();
    }
}

void Body::AddForce(const Vector3& force, ForceMode mode) {
    if (!IsUsable(force) || force == Vector3(0.0f)) {
        return;
    }
    const bool resisted = mode == ForceMode::Force || mode == ForceMode::Impulse;
    // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 2 on 5 kg is
    // passed as a force of 10.
    const btVector3 amount = ToBullet(resisted ? force : force * _mass);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        _body.applyCentralForce(amount);
    } else {
        _body.applyCentralImpulse(amount);
    }
    _body.activate();
}

void Body::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!IsUsable(torque) || torque == Vector3(0.0f)) {
        return;
    }
    const bool resisted = mode == ForceMode::Force || mode == ForceMode::Impulse;
    const btMatrix3x3& axes = _body.getWorldTransform().getBasis();
    // A vector times the matrix goes from world to body axes, where inertia is one factor per
    // axis; the outer product turns the result back. Unrotated, with a unit inertia of 0.1 and 5
    // kg, an acceleration of 4 becomes a torque of 2.
    const btVector3 amount = resisted ? ToBullet(torque) : axes * (ToBullet(torque) * axes * _unitInertia * _mass);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        _body.applyTorque(amount);
    } else {
        _body.applyTorqueImpulse(amount);
    }
    _body.activate();
}

// The activation state is set last, since the velocity setters may wake the body. Forces left
// uncleared would act once it wakes.
void Body::Sleep() {
    SetVelocity(Vector3(0.0f));
    SetAngularVelocity(Vector3(0.0f));
    _body.clearForces();
    _body.setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
