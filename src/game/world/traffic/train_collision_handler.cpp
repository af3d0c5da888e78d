/*
 * Reacts when a train's car hits a person: the train is told first, then the person's animation is
 * triggered and the body, if there is one, is stopped and put to sleep.
 */
#include "game/world/traffic/train_collision_handler.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/world/traffic/train_movement.h"

namespace quorrel {

const engine::Registered<TrainCollisionHandler> registered;

void TrainCollisionHandler::Describe(engine::Type<TrainCollisionHandler>& type) {
    type.Field("train", &TrainCollisionHandler::_train).Required();
}

void TrainCollisionHandler::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object->Tag() != "Person") {
        return;
    }
    // Without collision actions this call does nothing and the train runs on.
    _train->OnCollisionHappened();
    if (engine::Animator* animator = collision.object->GetInChildren<engine::Animator>()) {
        animator->SetTrigger("KillBody");
    }
    if (collision.body) {
        collision.body->SetVelocity(engine::Vector3(0.0f));
        collision.body->Sleep();
    }
}

}  // namespace quorrel
