/*
 * Two launcher projectiles share one life cycle in their base class. Each physics step lets the
 * subclass drive the body through Propel, then counts the lifetime. The first trigger contact
 * destroys the projectile, clones the explosion in its place and hands the clone to Detonate. The
 * grenade is launched once and then left to physics, whereas the rocket is pushed for as long as
 * it is below its top speed.
 */
#include "game/shooter/firearms/projectiles.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/world/effects/explosion.h"

namespace quorrel {
namespace {

using engine::Vector3;

const engine::Registered<GrenadeLauncherGrenade, Rocket> registered;

}  // namespace

void LauncherProjectile::Describe(engine::Type<LauncherProjectile>& type) {
    type.Field("explostion", &LauncherProjectile::_explostion).Required();
    type.Field("lifetime", &LauncherProjectile::_lifetime);
    type.Field("explosionSound", &LauncherProjectile::_explosionSound);
}

void LauncherProjectile::OnPhysicsStep() {
    Propel(*Get<engine::Rigidbody>());
    _lifeSpent += engine::Time::Delta();
    if (_lifeSpent > _lifetime) {
        engine::Destroy(&Owner());
    }
}

void LauncherProjectile::OnTriggerEnter(engine::Collider&) {
    // It lasts until the frame's end, and may touch more things by then.
    if (std::exchange(_exploded, true)) {
        return;
    }
    engine::Destroy(&Owner());
    // Still readable after Destroy, which takes effect at the end of the frame.
    const Vector3 place = Owner().Position();
    const auto explosion = engine::Instantiate(_explostion, {.position = place, .rotation = engine::NoRotation});
    if (App::AudioEnabled()) {
        engine::Audio::PlayClipAtPoint(_explosionSound.Clip(), place, _explosionSound.Volume());
    }
    Detonate(*explosion);
}

void GrenadeLauncherGrenade::Describe(engine::Type<GrenadeLauncherGrenade>& type) {
    type.Base<LauncherProjectile>();
    type.Field("speed", &GrenadeLauncherGrenade::_speed);
    type.Field("upwardsSpeed", &GrenadeLauncherGrenade::_upwardsSpeed);
    type.Field("rotationSpeed", &GrenadeLauncherGrenade::_rotationSpeed);
}

void GrenadeLauncherGrenade::Propel(engine::Rigidbody& body) {
    // Just the first step sets the velocities; setting them again would undo what physics has done
    // to the flight since.
    if (std::exchange(_launched, true)) {
        return;
    }
    // The matrix turns the vector without moving it, but applies the object's scale too: at scale
    // 2, a speed of 10 becomes 20.
    const Vector3 forwards = engine::MultiplyVector(Owner().LocalToWorld(), engine::Axis::Forward * _speed);
    body.SetVelocity(forwards + engine::Axis::Up * _upwardsSpeed);
    const Vector3 axis{engine::Random::Value(), engine::Random::Value(), engine::Random::Value()};
    body.SetAngularVelocity(engine::Normalized(axis) * _rotationSpeed);
}

void GrenadeLauncherGrenade::Detonate(engine::SceneObject& explosion) {
    const engine::Ref<Explosion> blast = explosion.Get<Explosion>();
    blast->Explode();
    blast->DoFeedback();
}

void Rocket::Describe(engine::Type<Rocket>& type) {
    type.Base<LauncherProjectile>();
    type.Field("acceleration", &Rocket::_acceleration);
    type.Field("maxSpeed", &Rocket::_maxSpeed);
}

void Rocket::Propel(engine::Rigidbody& body) {
    // The speed is tested before the push, so the last push may carry the rocket a little past the
    // limit; it then coasts until it is slower again.
    if (engine::Magnitude(body.Velocity()) < _maxSpeed) {
        body.AddRelativeForce(engine::Axis::Forward * _acceleration);
    }
}

}  // namespace quorrel
