#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    /// Seconds that one pass takes at an animator speed of 1.
    float length = 0.0f;
    /// Passes since the state began: it counts on past 1, looping or not.
    float normalizedTime = 0.0f;
};

/// Code that a controller attaches to a state by its registered name. Each animator makes its own instance, and keeps
/// it until its controller changes. The steps run after the frame's pose is written.
class StateScript : public Object {
public:
    /// Throws `Error` if no state script is registered by that name.
    static std::unique_ptr<StateScript> Make(std::string_view name);

    const std::string& Name() const final;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace engine
