#include "game/weapons/view/model_details.h"

#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<ClipgroundBulletConstrain, ChristmasWeaponAnimation> registered;

void Follow(engine::SceneObject& follower, const engine::SceneObject& leader) {
    // Position and scale are copied as local values, so the two line up only if their parents do.
    follower.SetLocalPosition(leader.LocalPosition());
    follower.SetRotation(leader.Rotation());
    follower.SetLocalScale(leader.LocalScale());
}

}  // namespace

void ClipgroundBulletConstrain::Describe(engine::Type<ClipgroundBulletConstrain>& type) {
    type.Field("clipGround", &ClipgroundBulletConstrain::_clipGround);
    type.Field("bulletSlots", &ClipgroundBulletConstrain::_bulletSlots);
}

void ClipgroundBulletConstrain::OnUpdate() {
    int child = 0;
    for (const engine::SceneObject* slot : _bulletSlots) {
        if (slot) {
            // An unset slot uses up no child, so the object needs as many children as there are
            // set slots.
            Follow(*Owner().Child(child++), *slot);
        }
    }
    if (_clipGround) {
        Follow(Owner(), *_clipGround);
    }
}

void ChristmasWeaponAnimation::Describe(engine::Type<ChristmasWeaponAnimation>& type) {
    type.Field("lights", &ChristmasWeaponAnimation::_lights);
    type.Field("animation", &ChristmasWeaponAnimation::_animation);
}

void ChristmasWeaponAnimation::OnUpdate() {
    _timer += engine::Time::Delta();
    // The timer is never reset, so any repetition has to come from the curve.
    const float share = _animation.Evaluate(_timer);
    for (size_t i = 0; i < _lights.size(); ++i) {
        if (share > 1 || share < 0) {
            // Above 1 the odd lights are on, below 0 the even ones, so a curve that swings between
            // the two makes them blink in turn.
            _lights[i]->SetActive((i % 2 == 1) == (share > 1));
        } else {
            // With 8 lights, 0.5 lights the first four; 0 lights none and 1 lights all.
            _lights[i]->SetActive(static_cast<float>(i) < share * static_cast<float>(_lights.size()));
        }
    }
}

}  // namespace quorrel
