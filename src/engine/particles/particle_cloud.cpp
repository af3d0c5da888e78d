/*
 * Simulates particles in a flat list and turns them into camera-facing quads. Play only sets
 * state; the next Advance, which has the emitter's matrix, fires the burst and any prewarm, then
 * steps. A step moves and ages the living, removes the dead and, while a pass runs, emits new
 * ones. Positions and velocities are kept in world or emitter space as worldSpace says, and
 * moving, spawning, bounds and drawing must agree on it.
 */
#include "engine/particles/particle_cloud.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/gravity.h"
#include "engine/render/mesh_data.h"

namespace engine {

namespace {

constexpr int PrewarmSteps = 20;
constexpr float MinDuration = 0.01f;  // seconds

float FactorAt(const Curve& curve, float time) {
    return curve.Empty() ? 1.0f : curve.Evaluate(time);
}

float ScaleOf(const Matrix4& matrix) {
    return Magnitude(Vector3(matrix[0]));
}

}  // namespace

void ParticleCloud::Play() {
    _playing = true;
    _justBegun = true;
    _passTime = 0.0f;
    _owed = 0.0f;
}

void ParticleCloud::SetParticles(std::span<const Particle> particles) {
    // The copy is complete before the old list goes, so a span from Particles() may be passed back
    // in.
    _particles = std::vector(particles.begin(), particles.end());
}

void ParticleCloud::Advance(float seconds, const Matrix4& emitter) {
    // The exchange clears the flag, so a pass gets its opening burst once; a Stop before the first
    // Advance cancels it.
    if (_playing && std::exchange(_justBegun, false)) {
        Emit(_settings.emission ? _settings.burst : 0, emitter);
        if (_settings.loop && _settings.prewarm) {
            // A draw of 1 asks for the upper end of the lifetime: at 2 seconds, 20 steps of 0.1
            // cover the longest life.
            const float longestLife = _settings.lifetime.Evaluate(0.0f, 1.0f);
            for (int i = 0; i < PrewarmSteps; ++i) {
                Step(longestLife / PrewarmSteps, emitter);
            }
        }
    }
    Step(seconds, emitter);
}

void ParticleCloud::Emit(int count, const Matrix4& emitter) {
    Add(count, 0.0f, emitter);
}

void ParticleCloud::Step(float seconds, const Matrix4& emitter) {
    Vector3 acceleration = Gravity * _settings.gravity + _settings.force;
    // Gravity and force are given in world space, so for particles kept in the emitter's space
    // they are turned back through its inverse.
    if (!_settings.worldSpace && ScaleOf(emitter) > 0.0f) {
        acceleration = MultiplyVector(glm::inverse(emitter), acceleration);
    }
    const float speedKept = std::exp(-_settings.drag * seconds);
    for (Particle& particle : _particles) {
        particle.velocity = (particle.velocity + acceleration * seconds) * speedKept;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // Births come after the ageing loop because Add gives them their age within this step, and
    // after the removal so that the dead free their places.
    if (_playing) {
        EmitOver(seconds, emitter);
    }
}

void ParticleCloud::EmitOver(float seconds, const Matrix4& emitter) {
    const float duration = std::max(_settings.duration, MinDuration);
    if (_settings.emission) {
        const float emitting = _settings.loop ? seconds : std::min(seconds, duration - _passTime);
        // Fractions carry over: rate 10 and steps of 0.25 s owe 2.5, so 2 are born and 0.5 stays;
        // the next step owes 3.
        _owed += std::max(Draw(_settings.rate), 0.0f) * emitting;
        Add(ToInt(_owed), seconds, emitter);
        _owed -= std::floor(_owed);
    }
    _passTime += seconds;
    if (_passTime >= duration) {
        // Wraps 1.25 s of a 1 s pass to 0.25. A step spanning several passes still fires one
        // burst.
        _passTime = Repeat(_passTime, duration);
        _playing = _settings.loop;
        Emit(_playing && _settings.emission ? _settings.burst : 0, emitter);
    }
}

void ParticleCloud::Add(int count, float seconds, const Matrix4& emitter) {
    // SetParticles may have exceeded the maximum; the count is then negative and the loop adds
    // none.
    count = std::min(count, _settings.maxParticles - static_cast<int>(_particles.size()));
    for (int i = 0; i < count; ++i) {
        // Births are spread over the step, or a stream would come in clumps.
        Particle particle = Spawn(emitter);
        particle.age = seconds * _random.Value();
        particle.position += particle.velocity * particle.age;
        _particles.push_back(particle);
    }
}

Particle ParticleCloud::Spawn(const Matrix4& emitter) {
    Particle particle{.color = _settings.color,
                      .size = Draw(_settings.size),
                      .spin = Draw(_settings.spin),
                      .lifetime = Draw(_settings.lifetime)};
    particle.angle = particle.spin == 0.0f ? 0.0f : _random.Range(0.0f, 360.0f);
    Launch(particle);
    if (_settings.worldSpace) {
        particle.position = MultiplyPoint(emitter, particle.position);
        particle.velocity = MultiplyVector(emitter, particle.velocity);
        // Scale must apply once: here at birth for world space, and in AddQuads for particles in
        // the emitter's space.
        particle.size *= ScaleOf(emitter);
    }
    return particle;
}

void ParticleCloud::Launch(Particle& particle) {
    Vector3 direction = Axis::Forward;
    switch (_settings.shape) {
        case EmitterShape::Cone: {
            const Vector2 spot = _random.InsideUnitCircle();
            // The spot's distance from the centre also sets the tilt, so particles at the rim lean
            // most: halfway out in a 25 degree cone gives 12.5 degrees. With radius 0 they share
            // one starting point but still fan out.
            const float tilt = Magnitude(spot) * _settings.angle * DegToRad;
            particle.position = Vector3(spot * _settings.radius, 0.0f);
            direction = Vector3(Normalized(spot) * std::sin(tilt), std::cos(tilt));
            break;
        }
        case EmitterShape::Sphere: {
            const Vector3 spot = _random.InsideUnitSphere();
            particle.position = spot * _settings.radius;
            direction = Normalized(spot);
            break;
        }
        case EmitterShape::Box:
            particle.position = (Vector3{_random.Value(), _random.Value(), _random.Value()} - 0.5f) * _settings.box;
            break;
    }
    particle.velocity = direction * Draw(_settings.speed);
}

float ParticleCloud::Draw(const MinMaxCurve& quantity) {
    return quantity.Evaluate(InverseLerp(0.0f, _settings.duration, _passTime), _random.Value());
}

float ParticleCloud::HalfSizeOf(const Particle& particle) const {
    return particle.size * FactorAt(_settings.sizeOverLife, InverseLerp(0.0f, particle.lifetime, particle.age)) / 2.0f;
}

Bounds ParticleCloud::WorldBounds(const Matrix4& emitter) const {
    if (_particles.empty()) {
        return {Vector3(emitter[3])};
    }
    Vector3 min(Infinity);
    Vector3 max(-Infinity);
    for (const Particle& particle : _particles) {
        // A square's corner lies 1.41 half sizes from its centre, so a full size on each axis
        // covers it at any angle: size 0.2 reaches 0.2, the corner 0.141.
        const Vector3 reach = 2.0f * HalfSizeOf(particle) + glm::abs(particle.velocity) * _settings.stretch;
        min = glm::min(min, particle.position - reach);
        max = glm::max(max, particle.position + reach);
    }
    const Bounds bounds = Bounds::FromMinMax(min, max);
    return _settings.worldSpace ? bounds : bounds.Transformed(emitter);
}

void ParticleCloud::AddQuads(MeshData& mesh, const Matrix4& emitter, const Quaternion& camera) const {
    const Matrix4 toWorld = _settings.worldSpace ? Matrix4(1.0f) : emitter;
    const float scale = ScaleOf(toWorld);
    const Vector3 right = camera * Axis::Right;
    const Vector3 up = camera * Axis::Up;
    for (const Particle& particle : _particles) {
        const float life = InverseLerp(0.0f, particle.lifetime, particle.age);
        const float halfSize = HalfSizeOf(particle) * scale;
        Color color = particle.color * Lerp(Colors::White, _settings.endTint, life);
        color.a *= FactorAt(_settings.alphaOverLife, life);

        const Vector3 travel = MultiplyVector(toWorld, particle.velocity) * _settings.stretch;
        // Projects the travel onto the camera's plane. A particle flying straight at the viewer
        // has almost no streak left, and is turned by its angle instead.
        const Vector2 streak{Dot(travel, right), Dot(travel, up)};
        const float radians = particle.angle * DegToRad;
        const Vector2 top =
            Magnitude(streak) > VectorTolerance ? Normalized(streak) : Vector2(std::sin(radians), std::cos(radians));
        // Width runs across top and length along it. A streak of 0.5 on size 0.2 gives half
        // extents of 0.1 and 0.35.
        mesh.AddFace(MultiplyPoint(toWorld, particle.position), (right * top.y - up * top.x) * halfSize,
                     (right * top.x + up * top.y) * (halfSize + Magnitude(streak) / 2.0f), Color32::From(color));
    }
}

}  // namespace engine
