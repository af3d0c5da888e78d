/*
 * Spawns a timed particle effect no sooner than a set interval after the last, and offers short
 * calls for a particle system's emission rate and for driving several animators together.
 * `showEffect` has the object manager copy the template and destroy the copy later, and records
 * the time that the next call is measured against. The rate setters write into the particle
 * system's own settings, and the overload for a whole `MinMaxCurve` forwards to a narrower one by
 * its mode. The animator calls pass the same arguments to the listed animators in order.
 */
#include "game/core/utils/effects.h"

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/type.h"

namespace quorrel {

using engine::Curve;
using engine::MinMaxCurve;
using engine::ParticleSystem;

namespace VantorUtils {

void ParticleFX::Describe(engine::Type<ParticleFX>& type) {
    type.Field("particleFX", &ParticleFX::_particleFX);
    type.Field("particleOffset", &ParticleFX::_particleOffset);
    type.Field("particleRotation", &ParticleFX::_particleRotation);
    type.Field("repeatMinTime", &ParticleFX::_repeatMinTime);
    type.Field("timeToDestroy", &ParticleFX::_timeToDestroy);
}

// Goes through `_particleFX` untested, so that field must be filled before this or `showEffect` is
// called.
engine::SceneObject& ParticleFX::Template() const {
    return _particleFX->Owner();
}

engine::Ref<engine::SceneObject> ParticleFX::showEffect(Ovix::Core::ILudraObjectManager& manager,
                                                        const engine::Vector3& target) {
    const double now = engine::Time::SinceSceneLoad();
    // `_time` starts at 0, so the first effect waits as well: with a `_repeatMinTime` of 2, a call
    // 1.5 seconds after the scene load gives none, and one at 2.0 shows.
    if (now < _time + _repeatMinTime) {
        return nullptr;
    }
    engine::Ref<engine::SceneObject> effect =
        manager.Instantiate(Template(), target + _particleOffset, engine::FromEuler(_particleRotation));
    manager.Destroy(effect, _timeToDestroy);
    // Set only when an effect was made, so refused calls do not push the next one back.
    _time = now;
    return effect;
}

}  // namespace VantorUtils

namespace ParticleExtension {

void EnableEmission(ParticleSystem& particles, bool enabled) {
    particles.SetEmission(enabled);
}

float GetEmissionRate(ParticleSystem& particles) {
    return particles.Settings().rate.constantMax;
}

void SetCurveScalar(ParticleSystem& particles, float multiplier) {
    particles.Settings().rate.curveMultiplier = multiplier;
}

void SetEmissionRate(ParticleSystem& particles, float max) {
    particles.Settings().rate.constantMax = max;
}

void SetEmissionRate(ParticleSystem& particles, float max, float min) {
    SetEmissionRate(particles, max);
    particles.Settings().rate.constantMin = min;
}

void SetEmissionRate(ParticleSystem& particles, const Curve& max) {
    particles.Settings().rate.curveMax = max;
}

void SetEmissionRate(ParticleSystem& particles, const Curve& max, const Curve& min) {
    SetEmissionRate(particles, max);
    particles.Settings().rate.curveMin = min;
}

// Only the parts named by the mode are copied: `TwoConstants` with 5 and 10 writes those two and
// leaves both curves and the multiplier as they were.
void SetEmissionRate(ParticleSystem& particles, const MinMaxCurve& rate) {
    switch (rate.mode) {
        case MinMaxCurve::Mode::Curve:
            return SetEmissionRate(particles, rate.curveMax);
        case MinMaxCurve::Mode::TwoCurves:
            return SetEmissionRate(particles, rate.curveMax, rate.curveMin);
        case MinMaxCurve::Mode::TwoConstants:
            return SetEmissionRate(particles, rate.constantMax, rate.constantMin);
        // The remaining modes are treated as a single constant, and the old minimum stays.
        default:
            return SetEmissionRate(particles, rate.constantMax);
    }
}

}  // namespace ParticleExtension

namespace ExtensionMethods {

void SetBool(const Animators& animators, std::string_view name, bool value) {
    // Elements are dereferenced directly, so the list may be empty but must not hold an empty
    // reference.
    for (const auto& animator : animators) {
        animator->SetBool(name, value);
    }
}

void SetTrigger(const Animators& animators, std::string_view name) {
    for (const auto& animator : animators) {
        animator->SetTrigger(name);
    }
}

void SetFloat(const Animators& animators, std::string_view name, float value) {
    for (const auto& animator : animators) {
        animator->SetFloat(name, value);
    }
}

void Play(const Animators& animators, std::string_view state) {
    for (const auto& animator : animators) {
        animator->Play(state);
    }
}

}  // namespace ExtensionMethods
}  // namespace quorrel
