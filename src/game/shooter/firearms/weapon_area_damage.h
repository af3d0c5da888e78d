#pragma once

#include "game/shooter/weapon.h"

namespace quorrel::Player {

/// A launcher. It hits everybody and everything near the point of impact, walls or no walls, and shows a projectile
/// in place of the bullet's trail.
class WeaponAreaDamage : public Weapon {
public:
    static void Describe(engine::Type<WeaponAreaDamage>& type);

    /// People first, then hittables.
    Hits ShootTest(const engine::Ray& ray, engine::LayerMask mask) override;
    bool CustomShootFeedback() const override { return true; }
    void CustomShoot(const engine::Ray& ray) override;
    float KillDelayMultiplier() const override { return _delayMultiplier; }
    void ReloadFinished() override { _weaponProjectile->SetActive(true); }

private:
    void OnStart() override;
    engine::Routine FireInternal() override;
    Hits CaughtInBlast(const engine::Vector3& centre) const;

    float _radius = 0;  // metres
    engine::Ref<engine::SceneObject> _projectileTemplate;
    float _delayMultiplier = 1;
    /// On the model, and shown while it is loaded.
    engine::Ref<engine::SceneObject> _weaponProjectile;
};

}  // namespace quorrel::Player
