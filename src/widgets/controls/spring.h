#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace widgets {

/// Draws its object towards a local position on real time, ever more slowly, and disables itself there. An object has
/// one, so a new pull replaces the last, callback and all.
class Spring : public engine::Component {
public:
    /// The distance falls to about a third in 1 / `strength` seconds.
    static engine::Ref<Spring> Begin(engine::SceneObject& object, const engine::Vector3& target, float strength,
                                     std::function<void()> finished = {});

    const engine::Vector3& Target() const { return _target; }

private:
    void OnUpdate() override;

    engine::Vector3 _target{0.0f};
    float _strength = 0.0f;
    std::function<void()> _finished;
};

}  // namespace widgets
