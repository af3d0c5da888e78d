/*
 * Connects a particle cloud to the scene and to JSON data. Enabling switches animation on and may
 * start a pass; OnAnimate then advances the cloud by game time with the object's matrix, and the
 * renderer's calls take bounds and quads from it. The codec and the Describe functions make
 * settings, fields and methods reachable by name.
 */
#include "engine/particles/particle_system.h"

#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<ParticleSystem> registered;

}  // namespace

/// A number, [min, max], or {"curve", "curveMin", "multiplier"}.
template <>
struct Codec<MinMaxCurve> {
    // Each form replaces the whole value, so members left out return to their defaults, such as a
    // multiplier of 1. [2, 5] becomes a draw between two constants, and adding "curveMin" turns a
    // single curve into a pair.
    static void Read(MinMaxCurve& value, const JsonReader& from, const Reading&) {
        if (from.Value().IsNumber()) {
            value = MinMaxCurve::Of(from.Float());
        } else if (from.Value().IsArray()) {
            const std::vector<float> range = from.Floats(2);
            value = MinMaxCurve::Between(range[0], range[1]);
        } else {
            from.AllowOnly({"curve", "curveMin", "multiplier"});
            value = {.mode = MinMaxCurve::Mode::Curve, .curveMax = ReadAs<Curve>(from["curve"])};
            if (const auto min = from.Find("curveMin")) {
                value.mode = MinMaxCurve::Mode::TwoCurves;
                value.curveMin = ReadAs<Curve>(*min);
            }
            if (const auto multiplier = from.Find("multiplier")) {
                value.curveMultiplier = multiplier->Float();
            }
        }
    }
};

// The five MinMaxCurve fields rely on the codec above. C++ wants a specialisation declared before
// the first use that would instantiate it, so keep that order.
void ParticleSettings::Describe(Type<ParticleSettings>& type) {
    type.Field("duration", &ParticleSettings::duration);
    type.Field("loop", &ParticleSettings::loop);
    type.Field("prewarm", &ParticleSettings::prewarm);
    type.Field("emission", &ParticleSettings::emission);
    type.Field("rate", &ParticleSettings::rate);
    type.Field("burst", &ParticleSettings::burst);
    type.Field("maxParticles", &ParticleSettings::maxParticles);
    type.Field("shape", &ParticleSettings::shape);
    type.Field("radius", &ParticleSettings::radius);
    type.Field("angle", &ParticleSettings::angle);
    type.Field("box", &ParticleSettings::box);
    type.Field("lifetime", &ParticleSettings::lifetime);
    type.Field("speed", &ParticleSettings::speed);
    type.Field("size", &ParticleSettings::size);
    type.Field("spin", &ParticleSettings::spin);
    type.Field("color", &ParticleSettings::color);
    type.Field("endTint", &ParticleSettings::endTint);
    type.Field("alphaOverLife", &ParticleSettings::alphaOverLife);
    type.Field("sizeOverLife", &ParticleSettings::sizeOverLife);
    type.Field("gravity", &ParticleSettings::gravity);
    type.Field("force", &ParticleSettings::force);
    type.Field("drag", &ParticleSettings::drag);
    type.Field("worldSpace", &ParticleSettings::worldSpace);
    type.Field("stretch", &ParticleSettings::stretch);
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Base<Renderer>();
    type.Field("settings", &ParticleSystem::_settings);
    type.Field("playOnEnable", &ParticleSystem::_playOnEnable);
    type.Field("destroyWhenDone", &ParticleSystem::_destroyWhenDone);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Stop", &ParticleSystem::Stop);
    type.Method("Clear", &ParticleSystem::Clear);
    type.Method("Emit", &ParticleSystem::Emit);
    type.Method("SetEmission", &ParticleSystem::SetEmission);
}

void ParticleSystem::Emit(int count) {
    _cloud.Emit(count, Owner().LocalToWorld());
}

Bounds ParticleSystem::WorldBounds() const {
    return _cloud.WorldBounds(Owner().LocalToWorld());
}

// The quads are in world space and turned to this view's rotation, so those built for one view do
// not face another.
Renderer::Geometry ParticleSystem::BuildGeometry(const View& view, MeshData& scratch) {
    _cloud.AddQuads(scratch, Owner().LocalToWorld(), view.rotation);
    return {};
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    SetAnimated(true);
    if (_playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    SetAnimated(false);
    // Stopping alone would keep the living particles; with both calls, enabling again starts from
    // an empty cloud.
    Stop();
    Clear();
}

void ParticleSystem::OnAnimate() {
    // Skips idle systems, and so keeps one that has not yet played from being destroyed below.
    if (!IsAlive()) {
        return;
    }
    _cloud.Advance(Time::Delta(), Owner().LocalToWorld());
    // True in the step that ended the last of both emission and particles. A looping system gets
    // here only after Stop or once loop is turned off.
    if (_destroyWhenDone && !IsAlive()) {
        Destroy(&Owner());
    }
}

}  // namespace engine
