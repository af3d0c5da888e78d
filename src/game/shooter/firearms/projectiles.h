#pragma once

#include "engine/scene/component.h"
#include "game/core/audio/audio_clip_info.h"

namespace engine {
class Rigidbody;
}

namespace quorrel {

/// What a launcher fires: a rigid body with a trigger. It explodes, once, on the first thing that it touches, or
/// vanishes in silence when its time is up.
class LauncherProjectile : public engine::Component {
public:
    static void Describe(engine::Type<LauncherProjectile>& type);

protected:
    /// Each physics step.
    virtual void Propel(engine::Rigidbody& body) = 0;
    /// With the new clone of the explosion's template.
    virtual void Detonate(engine::SceneObject& /*explosion*/) {}

private:
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::SceneObject> _explostion;
    float _lifetime = 0;  // seconds
    Framework::AudioClipInfo _explosionSound;
    float _lifeSpent = 0;
    bool _exploded = false;
};

/// Thrown in an arc. It sets off its explosion, so that template must not go off by itself.
class GrenadeLauncherGrenade : public LauncherProjectile {
public:
    static void Describe(engine::Type<GrenadeLauncherGrenade>& type);

private:
    void Propel(engine::Rigidbody& body) override;
    void Detonate(engine::SceneObject& explosion) override;

    float _speed = 0;  // metres a second
    float _upwardsSpeed = 0;
    float _rotationSpeed = 0;  // radians a second
    bool _launched = false;
};

/// Thrusts straight ahead up to its top speed. It leaves the rest to its explosion's template.
class Rocket : public LauncherProjectile {
public:
    static void Describe(engine::Type<Rocket>& type);

private:
    void Propel(engine::Rigidbody& body) override;

    float _acceleration = 0;  // newtons
    float _maxSpeed = 0;      // metres a second
};

}  // namespace quorrel
