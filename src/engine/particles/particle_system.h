#pragma once

#include "engine/animation/animated.h"
#include "engine/particles/particle_cloud.h"
#include "engine/render/renderer.h"

namespace engine {

/// Emits particles on game time and draws them, facing the camera, with its material. Disabling it removes them.
class ParticleSystem : public Renderer, private Animated {
public:
    static void Describe(Type<ParticleSystem>& type);

    /// Changes take effect from the next frame.
    ParticleSettings& Settings() { return _settings; }
    void SetEmission(bool emission) { _settings.emission = emission; }

    /// Begins a pass, with its burst.
    void Play() { _cloud.Play(); }
    /// Ends emission; living particles fly on.
    void Stop() { _cloud.Stop(); }
    void Clear() { _cloud.SetParticles({}); }
    /// Whether it is emitting, or has living particles.
    bool IsAlive() const { return _cloud.Playing() || !Particles().empty(); }

    /// Adds particles now, up to the maximum, whether or not it is playing.
    void Emit(int count);
    /// In world space or the object's, as the settings say.
    std::span<const Particle> Particles() const { return _cloud.Particles(); }
    void SetParticles(std::span<const Particle> particles) { _cloud.SetParticles(particles); }

    Bounds WorldBounds() const override;
    Geometry BuildGeometry(const View& view, MeshData& scratch) override;

private:
    void OnCreate() override { _cloud.Seed(InstanceId()); }
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate() override;

    ParticleSettings _settings;
    bool _playOnEnable = true;
    /// Its object is destroyed when the last particle of a pass has died.
    bool _destroyWhenDone = false;

    ParticleCloud _cloud{_settings};
};

}  // namespace engine
