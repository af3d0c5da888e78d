#pragma once

#include <string>
#include <vector>

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace quorrel {

/// Fades the materials at and below its object: in when it is enabled, in a loop after that, and out on request.
class AlphaAnimator : public engine::Component {
public:
    struct State {
        static void Describe(engine::Type<State>& type);
        float AlphaAt(float time) const;

        bool enable = false;
        engine::Curve curve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float speed = 1.0f;  // passes a second
        float alpha1 = 0.0f;
        float alpha2 = 1.0f;
    };

    static void Describe(engine::Type<AlphaAnimator>& type);

    /// Each fades out first, if there is such a phase.
    void Disable() { Leave(false); }
    void Destroy() { Leave(true); }

private:
    enum class Phase { None, Enabling, Looping, Disabling };

    struct Faded {
        engine::Ref<engine::Material> material;
        float startAlpha;
    };

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { Apply(1.0f); }
    void Enter(Phase phase);
    void Leave(bool destroy);
    void Vanish();
    void Apply(float alpha) const;

    State _onEnable;
    State _onLoop;
    State _onDisable;
    std::string _shaderColorParamName = "_TintColor";
    Phase _currentState = Phase::None;
    float _time = 0.0f;
    std::vector<Faded> _faded;
    bool _toDestroy = false;
};

}  // namespace quorrel
