/*
 * Holds small, independent components that pose, shake, stack, retarget, loop or clone scene
 * objects. Most do their work in a per-frame update and write straight to the transform, so a
 * change made elsewhere to the same value lasts only until their next write. Others act when a
 * bound method is called, or set up repeating calls when enabled. They share no state with one
 * another; what each needs is bound by name in its Describe or taken from its own object.
 */
#include "game/world/scenery/animators.h"

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/type.h"
#include "game/core/components/motion.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {
namespace {

const engine::Registered<BillBoard, ForceScale, RumbleAnimator, ObjectAnimation, ObjectOffseter,
                         RetargetFollowInHierarchy, TweenPositionLooper, InstantiateAtPosition>
    registered;

}  // namespace

void BillBoard::OnUpdate() {
    if (const auto camera = engine::Camera::Main()) {
        // Copies the camera's rotation instead of aiming at its position, so such objects all face
        // the same way wherever they stand. Without a main camera the last rotation stays.
        Owner().SetRotation(camera->Owner().Rotation());
    }
}

void ForceScale::Describe(engine::Type<ForceScale>& type) {
    type.Field("scale", &ForceScale::_scale);
}

void RumbleAnimator::Describe(engine::Type<RumbleAnimator>& type) {
    type.Field("amplitudeVector", &RumbleAnimator::_amplitudeVector);
    type.Field("amplitude", &RumbleAnimator::_amplitude);
    type.Method("SetAmplitude", &RumbleAnimator::SetAmplitude);
}

void RumbleAnimator::OnUpdate() {
    const auto draw = [] { return engine::Random::Range(-1.0f, 1.0f); };
    // The offset is added to the stored start, not to the present place, so the shaking never
    // drifts. With an amplitude of 0.5 and a vector of (1, 0, 1), x and z stray by up to 0.5 and y
    // keeps still.
    Owner().SetLocalPosition(_startPosition + _amplitudeVector * engine::Vector3{draw(), draw(), draw()} * _amplitude);
}

void ObjectAnimation::AnimStep::Describe(engine::Type<AnimStep>& type) {
    type.Field("startTime", &AnimStep::startTime);
    type.Field("duration", &AnimStep::duration);
    type.Field("startAngle", &AnimStep::startAngle);
    type.Field("endAngle", &AnimStep::endAngle);
    type.Field("startPosition", &AnimStep::startPosition);
    type.Field("endPosition", &AnimStep::endPosition);
}

void ObjectAnimation::Describe(engine::Type<ObjectAnimation>& type) {
    type.Field("animationSteps", &ObjectAnimation::_animationSteps);
    type.Field("animationPlaying", &ObjectAnimation::_animationPlaying);
    type.Method("StartAnimation", &ObjectAnimation::StartAnimation);
}

void ObjectAnimation::StartAnimation(int step) {
    _animationPlaying = true;
    // A negative step turns into a huge unsigned number, which the bounds check in OnUpdate
    // rejects.
    _step = static_cast<size_t>(step);
}

void ObjectAnimation::OnUpdate() {
    if (!_animationPlaying || _animationFinished || _step >= _animationSteps.size()) {
        return;
    }
    _timer += engine::Time::Delta();
    // Start times are all measured on one clock that runs on across the steps, not from the end of
    // the step before. At most one step is passed in a frame.
    if (_timer > _animationSteps[_step].startTime + _animationSteps[_step].duration) {
        _animationFinished = ++_step == _animationSteps.size();
        if (_animationFinished) {
            return;
        }
    }
    const AnimStep& step = _animationSteps[_step];
    // Until the step's start time comes, the object stays where the previous step left it.
    if (_timer > step.startTime) {
        // A step that starts at 2 and lasts 4 is a quarter done at 3. A step with no duration goes
        // straight to its end, which also avoids dividing by zero.
        const float fraction = step.duration > 0.0f ? (_timer - step.startTime) / step.duration : 1.0f;
        Owner().SetPosition(engine::Lerp(step.startPosition, step.endPosition, fraction));
        Owner().SetRotation(engine::Lerp(step.startAngle, step.endAngle, fraction));
    }
}

void ObjectOffseter::Describe(engine::Type<ObjectOffseter>& type) {
    type.Field("posOffset", &ObjectOffseter::_posOffset);
    type.Field("rotOffset", &ObjectOffseter::_rotOffset);
    type.Field("posSlot", &ObjectOffseter::_posSlot).Required();
    type.Field("updates", &ObjectOffseter::_updates);
}

void ObjectOffseter::OnUpdate() {
    // Without a parent or a body there is nothing to copy, but the tiers are still arranged.
    const auto parent = Owner().Parent();
    // For a parent named "Tower" this looks for a child named "TowerBody".
    const auto body = parent ? parent->FindChild(parent->Name() + "Body") : nullptr;
    float count = 0.0f;
    for (const auto& tier : _updates) {
        if (!tier) {
            continue;
        }
        const auto tierParent = tier->Parent();
        const engine::Vector3 under = tierParent ? tierParent->LocalPosition() : engine::Vector3(0.0f);
        // The name check gives each tier one copy; without it, every frame would add another.
        if (body && !tier->FindChild(body->Name() + "(Clone)")) {
            // The tier's parent has its own local offset, which is taken off so that it is not
            // counted twice.
            engine::Instantiate(body, {.parent = tier})->SetLocalPosition(body->LocalPosition() - under);
        }
        tier->SetLocalPosition({0.0f, count * _posOffset, 0.0f});
        tier->SetLocalEulerAngles({0.0f, count * _rotOffset, 0.0f});
        if (tier->ChildCount() > 0) {
            const float depth = tierParent ? tierParent->Position().z : 0.0f;
            // Runs every frame, so it overrides the local position given above whenever the copy
            // is the tier's first child.
            tier->Child(0)->SetPosition(_posSlot->Position() + engine::Vector3(0.0f, count * _posOffset, depth));
            tier->Child(0)->SetLocalScale(_posSlot->LocalScale());
        }
        // Empty entries are skipped before this, so they leave no gap: with an offset of 0.18 the
        // tiers stand at 0, 0.18 and 0.36.
        ++count;
    }
}

void RetargetFollowInHierarchy::Describe(engine::Type<RetargetFollowInHierarchy>& type) {
    type.Field("targetName", &RetargetFollowInHierarchy::_targetName);
    type.Field("hierarchy", &RetargetFollowInHierarchy::_hierarchy).Required();
    type.Method("Retarget", &RetargetFollowInHierarchy::Retarget);
}

void RetargetFollowInHierarchy::Retarget() {
    const auto byPath = _hierarchy->FindChild(_targetName);
    // A match found directly from the root wins over one found by searching all the descendants.
    Get<Framework::FollowTransform>()->Source = byPath ? byPath : _hierarchy->FindDescendant(_targetName);
}

void TweenPositionLooper::Describe(engine::Type<TweenPositionLooper>& type) {
    type.Field("loopInterval", &TweenPositionLooper::_loopInterval);
}

void TweenPositionLooper::OnCreate() {
    const auto tweener = Get<widgets::PositionTweener>();
    tweener->ResetToBeginning();
    // The repeating call in OnEnable does the looping, so the tweener itself must stop after one
    // pass for the rest to be seen.
    tweener->SetStyle(widgets::Tweener::Style::Once);
    tweener->SetEnabled(false);
}

void TweenPositionLooper::OnEnable() {
    const auto tweener = Get<widgets::PositionTweener>();
    // A tween of 2 seconds with an interval of 0.5 restarts at 0, 2.5 and 5 seconds. The duration
    // is read here, so a later change to it counts only after the next enabling. OnDisable cancels
    // the call, or each enabling would add another.
    CallEvery(0.0f, tweener->Duration() + _loopInterval, [tweener] { tweener->Restart(); });
}

void InstantiateAtPosition::Describe(engine::Type<InstantiateAtPosition>& type) {
    type.Field("position", &InstantiateAtPosition::_position).Required();
    type.Field("template", &InstantiateAtPosition::_template).Required();
    type.Method("PerformInstantiate", &InstantiateAtPosition::PerformInstantiate);
}

void InstantiateAtPosition::PerformInstantiate() {
    // Each call makes a further clone, and no reference to it is kept here.
    engine::Instantiate(_template, {.position = _position->Position(), .rotation = _position->Rotation()});
}

}  // namespace quorrel
