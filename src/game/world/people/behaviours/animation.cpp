/*
 * Lets a clip move the person, with the body kinematic from `Enable` until `Disable`. `Enable`
 * stops the other movements, starts the clip and notes the position; `OnLateUpdate` can then turn
 * the person along the way covered since the last note.
 */
#include "game/world/people/behaviours/animation.h"

#include "engine/animation/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/world/people/behaviours/steering.h"

namespace quorrel::Person {

const engine::Registered<Animation> registered;

void Animation::Describe(engine::Type<Animation>& type) {
    type.Base<Movement>();
    type.Field("animationName", &Animation::_animationName);
    type.Field("playbackSpeed", &Animation::_playbackSpeed);
    type.Field("wrapMode", &Animation::_wrapMode);
    type.Field("overrideRotation", &Animation::_overrideRotation);
    type.Field("rotationSpeed", &Animation::_rotationSpeed);
}

void Animation::Enable() {
    // Has to come before the body is made kinematic, because another `Animation` on the object
    // would undo that in its `Disable`.
    Movement::Enable();
    Body().SetKinematic(true);
    engine::Animation& clips = *Get<engine::Animation>();
    clips.Play();
    _lastPosition = Owner().Position();

    if (engine::AnimationState* state = clips.State(_animationName)) {
        state->wrap = _wrapMode;
        if (_playbackSpeed != 1) {
            state->speed = _playbackSpeed;
            // Backwards, a clip has to begin at its end: at speed -1, one of 2 seconds starts at
            // time 2.
            state->time = _playbackSpeed < 0 ? state->Length() : 0;
        }
    }
}

void Animation::Disable() {
    Get<engine::Animation>()->Stop();
    Body().SetKinematic(false);
}

bool Animation::IsDriving() const {
    return Get<engine::Animation>()->IsPlaying();
}

void Animation::OnLateUpdate() {
    if (_overrideRotation && IsDriving()) {
        Steering::TurnTowards(Owner(), Owner().Position() - _lastPosition, _rotationSpeed);
        _lastPosition = Owner().Position();
    }
}

}  // namespace quorrel::Person
