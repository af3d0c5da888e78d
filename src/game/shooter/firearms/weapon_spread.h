#pragma once

#include <optional>

#include "game/shooter/weapon.h"

namespace quorrel::Player {

/// A shotgun. Its pellets find whoever stands in plain sight inside a cone, up to a random number of them, and the rest
/// fly wide and do no harm. Damage falls off with distance and towards the cone's edge.
class WeaponSpread : public Weapon {
public:
    static void Describe(engine::Type<WeaponSpread>& type);

    void Clone(const Weapon& other, float headShotChance, engine::LayerMask visibilityMask);
    /// One record for each pellet: people, then hittables, then strays. It goes by its own mask.
    Hits ShootTest(const engine::Ray& ray, engine::LayerMask mask) override;
    void PerformDamages(Hits& hits) override;

private:
    std::optional<HitInfo> AimAt(Person::Person& person, const engine::Ray& ray, float cone) const;
    std::optional<HitInfo> AimAt(Hitable& hitable, const engine::Ray& ray, float cone) const;
    /// None if something stands between the point and the eye.
    std::optional<HitInfo> HitInSight(HitInfo hit, engine::Collider* collider, const engine::Vector3& eye) const;
    HitInfo StrayPellet(const engine::Ray& ray, float cone) const;
    float DamageFactor(const HitInfo& hit) const;

    float _headShotChance = 0;
    /// What stops pellets. It must leave out people and hittables.
    engine::LayerMask _visibilityMask;
};

}  // namespace quorrel::Player
