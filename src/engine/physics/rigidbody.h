#pragma once

#include "engine/scene/component.h"

namespace engine {

class Body;

/// The freedoms that a body can be denied, along and about the world's axes. Add them with `|`.
namespace Constraints {
inline constexpr int None = 0;
inline constexpr int PositionX = 2;
inline constexpr int PositionY = 4;
inline constexpr int PositionZ = 8;
inline constexpr int RotationX = 16;
inline constexpr int RotationY = 32;
inline constexpr int RotationZ = 64;
inline constexpr int Upright = RotationX | RotationZ;
inline constexpr int Position = PositionX | PositionY | PositionZ;
inline constexpr int Rotation = RotationX | RotationY | RotationZ;
inline constexpr int All = Position | Rotation;
}  // namespace Constraints

/// `Force` and `Acceleration` act over the next physics step, the other two at once. `Force` and `Impulse` are
/// resisted by the mass.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Moves its object by gravity, forces and contacts, with the solid colliders on it and below it as its shape.
///
/// To place or turn a body, write its object's pose. Physics steps see the simulated pose; between them the object
/// glides from the pose before, so that motion is smooth at any frame rate. A body that is kinematic or disabled moves
/// only by its pose: its velocity reads as zero, and what is written to it is ignored. So is whatever is not finite.
class Rigidbody : public Component {
public:
    static void Describe(Type<Rigidbody>& type);

    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// The rates at which speed and spin are lost, per second.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    int GetConstraints() const { return _constraints; }
    void SetConstraints(int constraints);
    void SetInterpolate(bool interpolate) { _interpolate = interpolate; }

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Radians a second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// The same along the object's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A force at a point in the world, which also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);

    /// Stops the body until something touches, pushes or moves it.
    void Sleep();
    bool IsSleeping() const;

private:
    friend class PhysicsWorld;

    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation = NoRotation;

        friend bool operator==(const Pose&, const Pose&) = default;
    };

    void OnEnable() override { SetSimulated(!_isKinematic); }
    void OnDisable() override { SetSimulated(false); }

    void SetSimulated(bool simulated);
    bool TakesMotion() const { return !_isKinematic && Enabled(); }
    /// Takes over a position or rotation that something else gave the object.
    void AdoptObjectPose();
    void AdoptSimulatedPose();
    /// Puts the object that far between the last two steps.
    void ShowPose(float fraction);

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = Constraints::None;
    bool _interpolate = true;

    std::unique_ptr<Body> _body;
    bool _simulated = false;
    Pose _previous;
    Pose _current;
    // What the object was last given, and what it then read as: below a parent the two differ by rounding.
    Pose _shown;
    Pose _seen;
};

}  // namespace engine
