#pragma once

#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/random.h"
#include "engine/particles/particle_settings.h"

namespace engine {

struct MeshData;

/// The particles of one system: their birth, flight and shape on screen. It has its own random numbers, so that
/// effects do not disturb the game's.
class ParticleCloud {
public:
    /// The settings must outlive the cloud.
    explicit ParticleCloud(const ParticleSettings& settings) : _settings(settings) {}

    void Seed(uint64_t seed) { _random.Seed(seed); }

    /// Begins a pass. Living particles stay.
    void Play();
    /// Ends emission. Living particles stay.
    void Stop() { _playing = false; }
    bool Playing() const { return _playing; }

    std::span<const Particle> Particles() const { return _particles; }
    void SetParticles(std::span<const Particle> particles);

    /// `emitter` takes the emitting object's space to the world.
    void Advance(float seconds, const Matrix4& emitter);
    void Emit(int count, const Matrix4& emitter);

    Bounds WorldBounds(const Matrix4& emitter) const;
    /// Adds a square in world space for each particle, turned to a camera of that rotation.
    void AddQuads(MeshData& mesh, const Matrix4& emitter, const Quaternion& camera) const;

private:
    float HalfSizeOf(const Particle& particle) const;
    void Step(float seconds, const Matrix4& emitter);
    void EmitOver(float seconds, const Matrix4& emitter);
    void Add(int count, float seconds, const Matrix4& emitter);
    Particle Spawn(const Matrix4& emitter);
    void Launch(Particle& particle);
    float Draw(const MinMaxCurve& quantity);

    const ParticleSettings& _settings;
    RandomSource _random;
    std::vector<Particle> _particles;
    bool _playing = false;
    bool _justBegun = false;
    float _passTime = 0.0f;  // seconds
    float _owed = 0.0f;      // the fraction of a particle that the rate has yet to emit
};

}  // namespace engine
