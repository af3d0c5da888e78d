#include "engine/animation/animated.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/system.h"

namespace engine {

class AnimationPhase : public System {
public:
    void Add(Animated* animated) { _steps.push_back(animated); }
    /// Leaves a gap, because the list may be running.
    void Remove(Animated* animated) { std::ranges::replace(_steps, animated, nullptr); }

private:
    void OnAnimate() override {
        std::erase(_steps, nullptr);
        const size_t count = _steps.size();
        for (size_t i = 0; i < count; ++i) {
            if (_steps[i]) {
                Log::Guard([&] { _steps[i]->OnAnimate(); });
            }
        }
    }

    std::vector<Animated*> _steps;
};

void Animated::SetAnimated(bool animated) {
    auto& phase = System::Get<AnimationPhase>();
    if (animated) {
        phase.Add(this);
    } else {
        phase.Remove(this);
    }
}

}  // namespace engine
