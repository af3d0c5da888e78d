/*
 * Scales the alpha of a set of materials over time, through up to three phases. OnStart gathers
 * the materials and their starting alphas, OnEnable picks the first phase, and OnUpdate applies
 * the current phase's curve before moving the clock on. Leave starts the fade-out or skips it, and
 * Vanish then destroys the object or makes it inactive. Being disabled puts the starting alphas
 * back.
 */
#include "game/world/scenery/alpha_animator.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<AlphaAnimator> registered;

}  // namespace

void AlphaAnimator::State::Describe(engine::Type<State>& type) {
    type.Field("enable", &State::enable);
    type.Field("curve", &State::curve);
    type.Field("speed", &State::speed);
    type.Field("alpha1", &State::alpha1);
    type.Field("alpha2", &State::alpha2);
}

float AlphaAnimator::State::AlphaAt(float time) const {
    // The clamp holds the end value when the clock has run past 1.
    return engine::Lerp(alpha1, alpha2, curve.Evaluate(engine::Clamp01(time)));
}

void AlphaAnimator::Describe(engine::Type<AlphaAnimator>& type) {
    type.Field("onEnable", &AlphaAnimator::_onEnable);
    type.Field("onLoop", &AlphaAnimator::_onLoop);
    type.Field("onDisable", &AlphaAnimator::_onDisable);
    type.Field("shaderColorParamName", &AlphaAnimator::_shaderColorParamName);
    type.Method("Disable", &AlphaAnimator::Disable);
    type.Method("Destroy", &AlphaAnimator::Destroy);
}

void AlphaAnimator::OnStart() {
    for (const auto& renderer : Owner().GetAllInChildren<engine::Renderer>()) {
        // Renderers without the colour property are passed over before their own material is asked
        // for.
        if (renderer->SharedMaterial() && renderer->SharedMaterial()->HasProperty(_shaderColorParamName)) {
            const auto material = renderer->OwnMaterial();
            _faded.push_back({material, material->GetColor(_shaderColorParamName).a});
        }
    }
}

void AlphaAnimator::OnEnable() {
    const Phase resting = _onLoop.enable ? Phase::Looping : Phase::None;
    Enter(_onEnable.enable ? Phase::Enabling : resting);
    // At the first enabling OnStart has not yet gathered the materials. On later ones the first
    // alpha is applied at once, because OnDisable left the materials at their starting alpha.
    if (HasStarted()) {
        OnUpdate();
    }
}

void AlphaAnimator::OnUpdate() {
    switch (_currentState) {
        case Phase::None:
            break;
        case Phase::Enabling:
            Apply(_onEnable.AlphaAt(_time));
            // Without a loop the phase stays here, and the clamped clock holds the final alpha.
            if (_time > 1.0f && _onLoop.enable) {
                Enter(Phase::Looping);
            } else {
                _time += _onEnable.speed * engine::Time::Delta();
            }
            break;
        case Phase::Looping:
            Apply(_onLoop.AlphaAt(_time));
            _time += _onLoop.speed * engine::Time::Delta();
            if (_time > 1.0f || _time < 0.0f) {
                // A negative speed runs the loop backwards, from 0 round to 1. The overshoot is
                // dropped: 1.1 becomes 0, not 0.1.
                _time = _time < 0.0f ? 1.0f : 0.0f;
            }
            break;
        case Phase::Disabling:
            Apply(_onDisable.AlphaAt(_time));
            _time += _onDisable.speed * engine::Time::Delta();
            if (_time > 1.0f) {
                Vanish();
            }
            break;
    }
}

void AlphaAnimator::Enter(Phase phase) {
    _currentState = phase;
    _time = 0.0f;
}

void AlphaAnimator::Leave(bool destroy) {
    // Kept for Vanish, which may run many frames later, when the fade-out ends.
    _toDestroy = destroy;
    if (_onDisable.enable) {
        Enter(Phase::Disabling);
    } else {
        Vanish();
    }
}

void AlphaAnimator::Vanish() {
    if (_toDestroy) {
        engine::Destroy(&Owner());
    } else {
        Owner().SetActive(false);
    }
}

void AlphaAnimator::Apply(float alpha) const {
    for (const auto& [material, startAlpha] : _faded) {
        if (material) {
            // The fade multiplies the starting alpha, so a material that began at 0.5 shows 0.25
            // at a fade of 0.5.
            material->SetColor(_shaderColorParamName,
                               material->GetColor(_shaderColorParamName).WithAlpha(startAlpha * alpha));
        }
    }
}

}  // namespace quorrel
