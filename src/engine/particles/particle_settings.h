#pragma once

#include "engine/base/color.h"
#include "engine/particles/min_max_curve.h"
#include "engine/scene/object.h"

namespace engine {

enum class EmitterShape { Cone, Sphere, Box };

/// How a particle system behaves. Any of it may be changed while it plays. Lengths are metres and times seconds.
struct ParticleSettings {
    float duration = 1.0f;
    bool loop = false;
    /// A looping system starts as if it had long been running.
    bool prewarm = false;

    bool emission = true;
    /// Particles a second; below 0 counts as 0.
    MinMaxCurve rate;
    /// Particles at the start of each pass.
    int burst = 0;
    int maxParticles = 200;

    /// A cone and a box emit along the object's forward axis, a sphere outwards.
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.0f;
    /// Degrees between a cone's axis and its side.
    float angle = 25.0f;
    Vector3 box{1.0f};

    MinMaxCurve lifetime = MinMaxCurve::Of(1.0f);
    MinMaxCurve speed = MinMaxCurve::Of(1.0f);
    MinMaxCurve size = MinMaxCurve::Of(0.2f);
    /// Degrees a second. A particle that spins starts at a random angle.
    MinMaxCurve spin;
    Color color = Colors::White;

    /// What the colour has been multiplied by at the end of a particle's life.
    Color endTint = Colors::White;
    /// Factors over the fraction of a particle's life; an empty curve changes nothing.
    Curve alphaOverLife;
    Curve sizeOverLife;

    /// A multiple of the world's gravity.
    float gravity = 0.0f;
    /// An acceleration in world space, such as the wind's.
    Vector3 force{0.0f};
    /// The rate at which speed is lost, per second.
    float drag = 0.0f;

    /// Otherwise particles move with their object.
    bool worldSpace = true;
    /// Draws each particle as a streak as long as it travels in this time: rain and sparks.
    float stretch = 0.0f;

    static void Describe(Type<ParticleSettings>& type);
};

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color = Colors::White;
    float size = 1.0f;
    float angle = 0.0f;  ///< Degrees.
    float spin = 0.0f;
    float age = 0.0f;
    float lifetime = Infinity;
};

}  // namespace engine
