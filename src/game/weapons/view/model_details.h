#pragma once

#include <vector>

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace quorrel {

/// Keeps its object on a model's ground clip, and its children, in order, on the bullet slots.
class ClipgroundBulletConstrain : public engine::Component {
public:
    static void Describe(engine::Type<ClipgroundBulletConstrain>& type);

private:
    void OnUpdate() override;

    engine::Ref<engine::SceneObject> _clipGround;
    std::vector<engine::Ref<engine::SceneObject>> _bulletSlots;
};

/// A string of lights. The curve's value is the share that is lit; above 1 and below 0, every other light is.
class ChristmasWeaponAnimation : public engine::Component {
public:
    static void Describe(engine::Type<ChristmasWeaponAnimation>& type);

private:
    void OnUpdate() override;

    std::vector<engine::Ref<engine::SceneObject>> _lights;
    engine::Curve _animation;
    float _timer = 0;  // seconds
};

}  // namespace quorrel
