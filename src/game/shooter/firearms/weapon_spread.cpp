/*
 * Works out a shot of many pellets as a list of hits. ShootTest aims a random share of them at
 * targets inside the spread cone through AimAt, at most one for each candidate, and scatters the
 * rest with StrayPellet. PerformDamages then scales damage by DamageFactor, which reads the angle
 * that AimAt stored in the hit.
 */
#include "game/shooter/firearms/weapon_spread.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"

namespace quorrel::Player {
namespace {

using engine::Ray;
using engine::Ref;
using engine::Vector3;

const engine::Registered<WeaponSpread> registered;

float AngleTo(const Ray& ray, const Vector3& point) {
    return engine::Angle(ray.direction, point - ray.origin);
}

}  // namespace

void WeaponSpread::Describe(engine::Type<WeaponSpread>& type) {
    type.Base<Weapon>();
    type.Field("headShotChance", &WeaponSpread::_headShotChance);
    type.Field("visibilityMask", &WeaponSpread::_visibilityMask);
}

void WeaponSpread::Clone(const Weapon& other, float headShotChance, engine::LayerMask visibilityMask) {
    Weapon::Clone(other);
    _headShotChance = headShotChance;
    _visibilityMask = visibilityMask;
}

// The caller's mask goes unused: sight tests and stray pellets go by _visibilityMask.
Hits WeaponSpread::ShootTest(const Ray& ray, engine::LayerMask) {
    const WeaponParams params = Data()->UpgradedParamsMods();
    const int pellets = std::max(params.ShotCount(), 1);
    // The mean of two draws favours the middle of the range: 3 and 5 make a budget of 4, or of 2
    // if the shot has just 2 pellets.
    const float draws = Data()->SpreadMaxHits().RandomValue() + Data()->SpreadMaxHits().RandomValue();
    const int budget = std::min(engine::RoundToInt(draws / 2), pellets);

    Hits hits;
    const auto aimAtEach = [&](const auto& candidates) {
        for (const auto& candidate : candidates) {
            if (std::ssize(hits) >= budget || !candidate || !candidate->Owner().IsActive()) {
                continue;
            }
            if (const std::optional<HitInfo> hit = AimAt(*candidate, ray, params.Spread())) {
                hits.push_back(*hit);
            }
        }
    };
    // People come first, so hittables get what is left of the budget. Within a list its order
    // decides, not nearness.
    aimAtEach(LevelController::Instance()->PersonList());
    aimAtEach(LevelController::Instance()->HitableList());
    // Brings the count up to the full shot: with 8 pellets, a budget of 3 and 2 targets found, 6
    // go astray.
    while (std::ssize(hits) < pellets) {
        hits.push_back(StrayPellet(ray, params.Spread()));
    }
    return hits;
}

std::optional<HitInfo> WeaponSpread::AimAt(Person::Person& person, const Ray& ray, float cone) const {
    const Ref<engine::Collider> body = person.BodyHitCollider();
    const Ref<engine::SphereCollider> head = person.HeadHitCollider().As<engine::SphereCollider>();
    if (!person.CanKill() || !body || !head) {
        return std::nullopt;
    }
    HitInfo hit{.person = &person, .HitType = BulletHitType::Flesh};
    // The smaller angle counts: in a cone of 10 degrees, a body at 12 and a head at 9 pass with 9.
    hit.angle = std::min(AngleTo(ray, body->Owner().Position()), AngleTo(ray, head->Owner().Position()));
    if (hit.angle > cone) {
        return std::nullopt;
    }
    if (engine::Random::Value() <= _headShotChance) {
        hit.point = head->Owner().Position() + engine::Random::InsideUnitSphere() * head->Radius();
        // If that point of the head is out of sight, the pellet falls back to the body.
        if (const std::optional<HitInfo> headshot = HitInSight(hit, head, ray.origin)) {
            return headshot;
        }
    }
    hit.point = body->Owner().Position();
    return HitInSight(hit, body, ray.origin);
}

std::optional<HitInfo> WeaponSpread::AimAt(Hitable& hitable, const Ray& ray, float cone) const {
    HitInfo hit{.hitable = &hitable, .point = hitable.Owner().Position(), .HitType = BulletHitType::Concrete};
    hit.angle = AngleTo(ray, hit.point);
    // A wreck takes no more hits, and a pellet spent on it would be a hit on nothing.
    if (hitable.Destroyed() || hit.angle > cone) {
        return std::nullopt;
    }
    return HitInSight(hit, hitable.Get<engine::Collider>(), ray.origin);
}

std::optional<HitInfo> WeaponSpread::HitInSight(HitInfo hit, engine::Collider* collider, const Vector3& eye) const {
    // Looks back from the target and no farther than the eye, so things behind the shooter don't
    // block the view.
    const Ray back(hit.point, eye - hit.point);
    if (engine::Physics::Raycast(back, engine::Distance(hit.point, eye), _visibilityMask)) {
        return std::nullopt;
    }
    hit.normal = hit.direction = back.direction;
    hit.AttachTo(collider);
    return hit;
}

HitInfo WeaponSpread::StrayPellet(const Ray& ray, float cone) const {
    // The offset lies in a disc one unit ahead of the ray's origin, which LookRotation then turns
    // to face along the ray. A cone of 45 degrees gives a radius of 1. This counts on a ray
    // direction of unit length.
    const Vector3 offset(engine::Random::InsideUnitCircle() * std::tan(cone * engine::DegToRad), 0.0f);
    const Ray pellet(ray.origin, ray.direction + engine::LookRotation(ray.direction) * offset);
    if (const auto hit = engine::Physics::Raycast(pellet, TestDistance, _visibilityMask)) {
        return ComputeHit(nullptr, nullptr, *hit, pellet.direction);
    }
    // Lost in the distance, the pellet is told by the shot's own heading.
    HitInfo miss = ComputeMiss(pellet);
    miss.direction = ray.direction;
    return miss;
}

float WeaponSpread::DamageFactor(const HitInfo& hit) const {
    // The limits are reversed so that the centre scores 1 and the edge 0: with a spread of 10, an
    // angle of 2.5 gives 0.75.
    const float centredness = engine::InverseLerp(Data()->UpgradedParamsMods().Spread(), 0, hit.angle);
    const float distance = engine::Distance(hit.point, LevelController::Instance()->Player()->Owner().Position());
    return Data()->DamageOverDistanceCurve().Evaluate(distance) * Data()->DamageFalloffCurve().Evaluate(centredness);
}

// Taken by reference, because the outcome is written back into `killed`. Hits with neither a
// person nor a hittable are passed over.
void WeaponSpread::PerformDamages(Hits& hits) {
    for (HitInfo& hit : hits) {
        if (hit.hitable) {
            hit.hitable->Takehit(WeaponDamage(false) * DamageFactor(hit), hit.point, hit.normal, hit.direction);
        } else if (hit.person && hit.person->IsFrozen()) {
            // A frozen person shatters whatever the damage would be; neither `killed` nor the
            // headshot count is touched here.
            hit.person->ShatterFrozen();
        } else if (hit.person) {
            const bool headshot = hit.IsHeadshot();
            hit.killed = hit.person->TakeDamages(WeaponDamage(headshot) * DamageFactor(hit), headshot, false);
            if (hit.killed && headshot) {
                LevelController::Instance()->ComputeHeadshot();
            }
        }
    }
}

}  // namespace quorrel::Player
