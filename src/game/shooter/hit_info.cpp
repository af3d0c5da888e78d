/*
 * Ties a hit to the collider it struck by keeping the point in the collider's local space, so that
 * it can be turned back into world space later.
 */
#include "game/shooter/hit_info.h"

#include "engine/physics/collider.h"

namespace quorrel::Player {

void HitInfo::AttachTo(engine::Collider* hitCollider) {
    // `point` must already be set, since the local point is worked out from it here.
    collider = hitCollider;
    localPoint = collider ? collider->Owner().InverseTransformPoint(point) : engine::Vector3(0.0f);
}

engine::Vector3 HitInfo::InstantPoint() const {
    return collider ? collider->Owner().TransformPoint(localPoint) : point;
}

bool HitInfo::IsHeadshot() const {
    return collider && collider->Owner().Tag() == "Head";
}

}  // namespace quorrel::Player
