/*
 * Drives a crane set piece through scene-wide lookups: starting it enables the rotation tweeners
 * on three marker components, puts the optional person under the turning body and the container
 * under the hook, and begins a countdown. When the countdown ends, the container's rigid body is
 * handed to physics. The hook and the rope work apart from the controller, each placing itself
 * again in the late update from the object it refers to.
 */
#include "game/mission/props/crane.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {
namespace {

const engine::Registered<CraneBody, Arm1Body, Arm2Body, Hook, CraneController, AbsseillingRope> registered;

constexpr float RopeModelsPerUnit = 20;

/// Starts the rotation tweener of the scene's one marked part, and gives that part.
template <class Part>
engine::Ref<Part> Turn(const char* name) {
    const engine::Ref<Part> part = engine::Scenes::Find<Part>(engine::Inactive::Include);
    if (!part) {
        throw engine::Error("the crane has no {}", name);
    }
    // A part without a tweener is still found and returned; it just does not turn.
    if (const auto tweener = part->template Get<widgets::RotationTweener>()) {
        tweener->SetEnabled(true);
    }
    return part;
}

}  // namespace

void Hook::Describe(engine::Type<Hook>& type) {
    type.Field("anchor", &Hook::_anchor).Required();
}

void Hook::OnStart() {
    // With the hook at height 7 and the anchor at 10 this keeps -3, which is added to the anchor's
    // height from then on.
    _yDiff = Owner().Position().y - _anchor->Position().y;
}

void Hook::OnLateUpdate() {
    if (!_anchor) {
        return;
    }
    const engine::Vector3 anchor = _anchor->Position();
    Owner().SetPosition({anchor.x, anchor.y + _yDiff, anchor.z});
    Owner().SetRotation(engine::NoRotation);
}

void CraneController::Describe(engine::Type<CraneController>& type) {
    type.Field("container", &CraneController::_container).Required();
    type.Field("person", &CraneController::_person);
    type.Field("dropTime", &CraneController::_dropTime);
    type.Method("StartCrane", &CraneController::StartCrane);
    type.Method("StopTimer", &CraneController::StopTimer);
}

void CraneController::StartCrane() {
    const engine::Ref<CraneBody> body = Turn<CraneBody>("CraneBody");
    if (_person) {
        _person->SetParent(&body->Owner());
    }
    Turn<Arm1Body>("Arm1Body");
    Turn<Arm2Body>("Arm2Body");
    if (const engine::Ref<Hook> hook = engine::Scenes::Find<Hook>(engine::Inactive::Include)) {
        _container->SetParent(&hook->Owner());
    }
    // Reached only if all three parts were found, as Turn throws otherwise. A missing hook merely
    // leaves the container under its present parent.
    _startTimer = true;
}

void CraneController::OnUpdate() {
    if (!_startTimer) {
        return;
    }
    _timer += engine::Time::Delta();
    if (_timer >= _dropTime) {
        _startTimer = false;
        Drop();
    }
}

void CraneController::Drop() {
    if (const engine::Ref<engine::Rigidbody> body = _container ? _container->Get<engine::Rigidbody>() : nullptr) {
        // A kinematic body ignores gravity, so both switches are needed for the fall.
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
}

void AbsseillingRope::Describe(engine::Type<AbsseillingRope>& type) {
    type.Field("target", &AbsseillingRope::_target).Required();
    type.Method("SetRopeFollow", &AbsseillingRope::SetRopeFollow);
}

void AbsseillingRope::OnLateUpdate() {
    if (!_follow || !_target) {
        return;
    }
    const engine::Vector3 way = _target->Position() - Owner().Position();
    Owner().SetRotation(engine::LookRotation(way));
    // Only the forward axis is stretched: a target 3 units away gives a scale of 60.
    Owner().SetLocalScale({1.0f, 1.0f, RopeModelsPerUnit * engine::Magnitude(way)});
}

}  // namespace quorrel
