#pragma once

#include "engine/scene/component.h"
#include "game/shooter/hit_info.h"

namespace quorrel {

/// Flies a visible bullet to each point that a shot has hit, and marks hard surfaces. It is only for show.
class FakeBullet : public engine::Component {
public:
    using HitType = BulletHitType;

    static void Describe(engine::Type<FakeBullet>& type);

    /// A bullet has arrived.
    engine::Event<> Ended;

    /// The hole, if it leaves one, moves with `hitObject`.
    void Shoot(const engine::Vector3& target, const engine::Vector3& normal, bool aiming, HitType type,
               engine::SceneObject* hitObject, engine::SceneObject* customBullet = nullptr);

private:
    struct Bullet {
        engine::Ref<engine::SceneObject> instance;
        engine::Vector3 target;
        engine::Vector3 normal;
        HitType hitType;
        engine::Ref<engine::SceneObject> hitObject;
    };

    engine::Routine Fly(Bullet bullet);
    void MarkSurface(const Bullet& bullet) const;

    engine::Ref<engine::SceneObject> _hipOrigin;
    engine::Ref<engine::SceneObject> _scopeOrigin;
    engine::Ref<engine::SceneObject> _bulletTemplate;
    float _speed = 1;  // metres a second
    engine::Ref<engine::SceneObject> _hitFX;
    engine::Ref<engine::SceneObject> _bulletHole;
    bool _instantiateHoles = true;
};

}  // namespace quorrel
