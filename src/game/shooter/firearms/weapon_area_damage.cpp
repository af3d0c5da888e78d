/*
 * Turns one shot into hits on whatever is within a radius of where the ray lands. ShootTest finds
 * the impact, CaughtInBlast collects killable people and intact hittables around it from the
 * level's lists, and CustomShoot separately launches the visible projectile. The projectile on the
 * weapon's model is shown from the start, hidden on firing and shown again after a reload.
 */
#include "game/shooter/firearms/weapon_area_damage.h"

#include "engine/physics/physics.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"

namespace quorrel::Player {
namespace {

using engine::Vector3;

const engine::Registered<WeaponAreaDamage> registered;

std::string NameOf(const HitInfo& hit) {
    // A person goes first, because their hit carries a collider as well.
    if (hit.person) {
        return hit.person->Name();
    }
    return hit.collider ? hit.collider->Name() : "Hit null";
}

}  // namespace

void WeaponAreaDamage::Describe(engine::Type<WeaponAreaDamage>& type) {
    type.Base<Weapon>();
    type.Field("radius", &WeaponAreaDamage::_radius);
    type.Field("projectileTemplate", &WeaponAreaDamage::_projectileTemplate).Required();
    type.Field("delayMultiplier", &WeaponAreaDamage::_delayMultiplier);
    type.Field("weaponProjectile", &WeaponAreaDamage::_weaponProjectile).Required();
}

void WeaponAreaDamage::OnStart() {
    Weapon::OnStart();
    _weaponProjectile->SetActive(true);
}

// Not a coroutine itself: the projectile is hidden as soon as this is called, and the base's
// routine is handed on.
engine::Routine WeaponAreaDamage::FireInternal() {
    _weaponProjectile->SetActive(false);
    return Weapon::FireInternal();
}

void WeaponAreaDamage::CustomShoot(const engine::Ray& ray) {
    engine::Instantiate(_projectileTemplate, {.position = ray.origin, .rotation = engine::LookRotation(ray.direction)});
}

Hits WeaponAreaDamage::ShootTest(const engine::Ray& ray, engine::LayerMask mask) {
    Hits hits;
    if (const auto impact = engine::Physics::Raycast(ray, TestDistance, mask)) {
        engine::Log::Info("shoot hit");
        hits = CaughtInBlast(impact->point);
    }
    // Covers both a ray that met nothing and a blast that caught nothing, so the result has at
    // least one entry.
    if (hits.empty()) {
        hits.push_back(ComputeMiss(ray));
    }
    for (const HitInfo& hit : hits) {
        engine::Log::Info("{}", NameOf(hit));
    }
    return hits;
}

Hits WeaponAreaDamage::CaughtInBlast(const Vector3& centre) const {
    Hits hits;
    // Distance runs from the blast's centre to the object's own position, not to its nearest
    // surface: with a radius of 5, an object 3 m along x is caught with direction (1, 0, 0), and
    // one at exactly 5 m is not.
    const auto catchIfNear = [&](HitInfo hit, const engine::SceneObject& object, engine::Collider* collider) {
        if (object.IsActive() && collider && engine::Distance(object.Position(), centre) < _radius) {
            hit.point = collider->Owner().Position();
            hit.normal = hit.direction = engine::Normalized(object.Position() - centre);
            hit.HitType = BulletHitType::Concrete;
            hit.AttachTo(collider);
            hits.push_back(hit);
        }
    };
    for (Person::Person* person : LevelController::Instance()->PersonList()) {
        if (person && person->CanKill()) {
            catchIfNear({.person = person}, person->Owner(), person->BodyHitCollider());
        }
    }
    for (Hitable* hitable : LevelController::Instance()->HitableList()) {
        if (hitable && !hitable->Destroyed()) {
            catchIfNear({.hitable = hitable}, hitable->Owner(), hitable->Get<engine::Collider>());
        }
    }
    return hits;
}

}  // namespace quorrel::Player
