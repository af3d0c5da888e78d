#pragma once

#include <string_view>
#include <vector>

#include "game/core/object_manager.h"

namespace engine {
class Animator;
class Curve;
class ParticleSystem;
struct MinMaxCurve;
}  // namespace engine

namespace quorrel {

namespace VantorUtils {

/// A short-lived particle effect that is not shown again too soon.
class ParticleFX {
public:
    static void Describe(engine::Type<ParticleFX>& type);

    engine::SceneObject& Template() const;

    /// The new effect, or none while the time since the last is too short.
    engine::Ref<engine::SceneObject> showEffect(Ovix::Core::ILudraObjectManager& manager,
                                                const engine::Vector3& target);

private:
    engine::Ref<engine::ParticleSystem> _particleFX;
    engine::Vector3 _particleOffset{0.0f};
    engine::Vector3 _particleRotation{0.0f};  // Euler degrees
    float _repeatMinTime = 0.0f;              // seconds
    float _timeToDestroy = 0.0f;              // seconds
    double _time = 0.0;                       // since the scene was loaded
};

}  // namespace VantorUtils

/// The setters change the given parts of the emission rate, and never its mode.
namespace ParticleExtension {

void EnableEmission(engine::ParticleSystem& particles, bool enabled);
/// The maximum constant.
float GetEmissionRate(engine::ParticleSystem& particles);
void SetCurveScalar(engine::ParticleSystem& particles, float multiplier);
void SetEmissionRate(engine::ParticleSystem& particles, float max);
void SetEmissionRate(engine::ParticleSystem& particles, float max, float min);
void SetEmissionRate(engine::ParticleSystem& particles, const engine::Curve& max);
void SetEmissionRate(engine::ParticleSystem& particles, const engine::Curve& max, const engine::Curve& min);
/// The parts that the given rate's own mode uses.
void SetEmissionRate(engine::ParticleSystem& particles, const engine::MinMaxCurve& rate);

}  // namespace ParticleExtension

/// Several animators as one. Each ignores a parameter or state that it does not have.
namespace ExtensionMethods {

using Animators = std::vector<engine::Ref<engine::Animator>>;

void SetBool(const Animators& animators, std::string_view name, bool value);
void SetTrigger(const Animators& animators, std::string_view name);
void SetFloat(const Animators& animators, std::string_view name, float value);
void Play(const Animators& animators, std::string_view state);

}  // namespace ExtensionMethods
}  // namespace quorrel
