/*
 * Turns, reparents and aligns scene objects frame by frame or on authored calls. The two rotators
 * scale their speed by the frame's time, so the turn does not depend on the frame rate.
 * FollowTransform works in the late update, and so copies a pose that the frame's updates have
 * already moved.
 */
#include "game/core/components/motion.h"

#include "engine/scene/type.h"
#include "widgets/widget.h"

namespace quorrel {
namespace {

const engine::Registered<SimpleRotator, Rotator, Reparent, Framework::FollowTransform> registered;

// Takes the masked axes from the source and keeps the rest: with only X set, own (1, 2, 3) and
// source (7, 8, 9) give (7, 2, 3).
engine::Vector3 Masked(const engine::Vector3& own, const engine::Vector3& source,
                       Framework::FollowTransform::Vector3Mask mask) {
    return {mask.X ? source.x : own.x, mask.Y ? source.y : own.y, mask.Z ? source.z : own.z};
}

}  // namespace

void SimpleRotator::Describe(engine::Type<SimpleRotator>& type) {
    type.Field("axis", &SimpleRotator::_axis);
    type.Field("rotationSpeed", &SimpleRotator::_rotationSpeed);
    type.Field("forceWidgetUpdate", &SimpleRotator::_forceWidgetUpdate);
    type.Method("Start", &SimpleRotator::StartRotating);
    type.Method("Stop", &SimpleRotator::Stop);
}

void SimpleRotator::StartRotating() {
    // The stored rotation also marks the spin as running. A second start must not replace it, or
    // Stop would return to a pose from the middle of the spin.
    if (!_restRotation) {
        _restRotation = Owner().LocalRotation();
    }
}

void SimpleRotator::Stop() {
    if (_restRotation) {
        Owner().SetLocalRotation(*_restRotation);
        _restRotation.reset();
    }
}

void SimpleRotator::OnUpdate() {
    if (!_restRotation) {
        return;
    }
    // Multiplying on the right turns the object about its own axis: 90 degrees a second over a
    // frame of 0.02 s adds 1.8 degrees.
    Owner().SetLocalRotation(Owner().LocalRotation() *
                             engine::AngleAxis(_rotationSpeed * engine::Time::Delta(), _axis));
    if (_forceWidgetUpdate) {
        // The outer optional records that the search was made, the inner reference what it found,
        // so an object without a widget is not searched again.
        if (!_widget) {
            _widget = Owner().Get<widgets::Widget>();
        }
        if (*_widget) {
            (*_widget)->RepaintAll();
        }
    }
}

void Rotator::Describe(engine::Type<Rotator>& type) {
    type.Field("rotationSpeed", &Rotator::_rotationSpeed);
    type.Field("rotationPhase", &Rotator::_rotationPhase);
}

void Rotator::OnStart() {
    // A depth of 4 with a phase of 15 starts at 60 degrees. The other two local angles are reset
    // to 0.
    Owner().SetLocalEulerAngles({0.0f, Owner().Position().z * _rotationPhase, 0.0f});
}

void Rotator::OnUpdate() {
    Owner().Rotate({0.0f, _rotationSpeed * engine::Time::Delta(), 0.0f});
}

void Reparent::Describe(engine::Type<Reparent>& type) {
    type.Method("ChangeParent", &Reparent::ChangeParent);
    type.Method("ReParent", &Reparent::ReParent);
    type.Method("UnParent", &Reparent::UnParent);
}

namespace Framework {

void FollowTransform::Vector3Mask::Describe(engine::Type<Vector3Mask>& type) {
    type.Field("X", &Vector3Mask::X);
    type.Field("Y", &Vector3Mask::Y);
    type.Field("Z", &Vector3Mask::Z);
}

void FollowTransform::Describe(engine::Type<FollowTransform>& type) {
    type.Field("Source", &FollowTransform::Source);
    type.Field("positionMask", &FollowTransform::_positionMask);
    type.Field("rotationMask", &FollowTransform::_rotationMask);
}

void FollowTransform::OnLateUpdate() {
    if (Source && _positionMask.HasAny()) {
        Owner().SetPosition(Masked(Owner().Position(), Source->Position(), _positionMask));
    }
    if (Source && _rotationMask.HasAny()) {
        Owner().SetEulerAngles(Masked(Owner().EulerAngles(), Source->EulerAngles(), _rotationMask));
    }
}

}  // namespace Framework
}  // namespace quorrel
