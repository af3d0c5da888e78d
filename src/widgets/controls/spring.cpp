/*
 * Pulls an object towards a local position by a share of the remaining distance in each update,
 * and sets it exactly there once it is close.
 */
#include "widgets/controls/spring.h"

#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/type.h"

namespace widgets {
namespace {

constexpr float ArrivalDistance = 0.25f;

const engine::Registered<Spring> registered;

}  // namespace

engine::Ref<Spring> Spring::Begin(engine::SceneObject& object, const engine::Vector3& target, float strength,
                                  std::function<void()> finished) {
    const engine::Ref<Spring> spring = object.GetOrAdd<Spring>();
    spring->_target = target;
    spring->_strength = strength;
    spring->_finished = std::move(finished);
    spring->SetEnabled(true);
    return spring;
}

void Spring::OnUpdate() {
    // Depends on elapsed time, not on the number of frames: at strength 10, one frame of 0.1
    // seconds or two of 0.05 cover the same 63%.
    const float share = 1.0f - std::exp(-_strength * engine::Time::RealDelta());
    const engine::Vector3 position = engine::Lerp(Owner().LocalPosition(), _target, share);
    if (engine::Distance(position, _target) > ArrivalDistance) {
        Owner().SetLocalPosition(position);
        return;
    }
    Owner().SetLocalPosition(_target);
    // Disabling and emptying `_finished` come before the call, so that the callback can begin a
    // new spring on this object without having it switched off or its callback lost.
    SetEnabled(false);
    if (const std::function<void()> finished = std::exchange(_finished, {})) {
        finished();
    }
}

}  // namespace widgets
