/*
 * Sends a clone of a bullet model from the hip or scope origin to a point decided beforehand;
 * nothing here tests for collisions. Shoot places the clone and starts Fly, which moves it frame
 * by frame. On arrival Fly raises Ended, has MarkSurface leave its effects on concrete, and
 * destroys the clone.
 */
#include "game/shooter/effects/fake_bullet.h"

#include "engine/scene/type.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

const engine::Registered<FakeBullet> registered;

/// A bullet rests at its origin this long, so that its trail begins there.
constexpr int WaitingFrames = 2;
constexpr float ImpactSeconds = 3;
constexpr float HoleLift = 0.05f;  // metres off the surface

}  // namespace

void FakeBullet::Describe(engine::Type<FakeBullet>& type) {
    type.Field("hipOrigin", &FakeBullet::_hipOrigin).Required();
    type.Field("scopeOrigin", &FakeBullet::_scopeOrigin).Required();
    type.Field("bulletTemplate", &FakeBullet::_bulletTemplate).Required();
    type.Field("speed", &FakeBullet::_speed);
    type.Field("hitFX", &FakeBullet::_hitFX).Required();
    type.Field("bulletHole", &FakeBullet::_bulletHole).Required();
    type.Field("instantiateHoles", &FakeBullet::_instantiateHoles);
}

void FakeBullet::Shoot(const Vector3& target, const Vector3& normal, bool aiming, HitType type, SceneObject* hitObject,
                       SceneObject* customBullet) {
    const SceneObject& origin = aiming ? *_scopeOrigin : *_hipOrigin;
    const Ref<SceneObject> instance =
        engine::Instantiate(customBullet ? *customBullet : *_bulletTemplate,
                            {.position = origin.Position(), .rotation = origin.Rotation()});
    Start(Fly({instance, target, normal, type, hitObject}));
}

// Takes the bullet by value: the routine keeps its own copy across frames, after the references
// given to Shoot have gone.
engine::Routine FakeBullet::Fly(Bullet bullet) {
    for (int frame = 0; frame < WaitingFrames; ++frame) {
        co_await engine::NextFrame();
    }
    Vector3 position = bullet.instance->Position();
    // The exact comparison works because the last step lands on the target instead of passing it:
    // 5 m away, at 100 m/s and 0.02 s a frame, the steps are 2, 2 and 1 m.
    while (position != bullet.target) {
        co_await engine::NextFrame();
        position = engine::MoveTowards(position, bullet.target, _speed * engine::Time::Delta());
        bullet.instance->SetPosition(position);
    }
    Ended();
    if (bullet.hitType == HitType::Concrete) {
        MarkSurface(bullet);
    }
    engine::Destroy(bullet.instance);
}

void FakeBullet::MarkSurface(const Bullet& bullet) const {
    const engine::Quaternion outwards = engine::LookRotation(bullet.normal);
    engine::Destroy(engine::Instantiate(_hitFX, {.position = bullet.target, .rotation = outwards}), ImpactSeconds);
    if (_instantiateHoles) {
        // Lifted along the normal so that the hole doesn't lie in the surface's own plane: on a
        // floor at height 0 it sits at 0.05.
        const Vector3 place = bullet.target + bullet.normal * HoleLift;
        engine::Instantiate(_bulletHole, {.position = place, .rotation = outwards})->SetParent(bullet.hitObject);
    }
}

}  // namespace quorrel
