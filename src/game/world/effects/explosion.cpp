/*
 * Deals a blast's damage in one call and shows its effects in another. `Explode` looks for people
 * and hittables in reach, damages them and lists the people with their offsets from the centre.
 * `DoFeedback` reads that list to push bodies and play each person's reaction, then puts the
 * effect object in the scene. The list is replaced by the next `Explode` and is not used up by
 * `DoFeedback`.
 */
#include "game/world/effects/explosion.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/mission/level_controller.h"
#include "game/weapons/weapon_params.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

const engine::Registered<Explosion> registered;

}  // namespace

void Explosion::Describe(engine::Type<Explosion>& type) {
    type.Field("radius", &Explosion::_radius);
    type.Field("force", &Explosion::_force);
    type.Field("affectAllRigidbodies", &Explosion::_affectAllRigidbodies);
    type.Field("explosionFeedback", &Explosion::_explosionFeedback);
    type.Field("overrideDamagePercent", &Explosion::_overrideDamagePercent);
    type.Field("ignoreTagList", &Explosion::_ignoreTagList);
    type.Method("Explode", &Explosion::Explode);
    type.Method("DoFeedback", static_cast<void (Explosion::*)()>(&Explosion::DoFeedback));
    type.Method("DoFeedback", static_cast<void (Explosion::*)(engine::SceneObject*)>(&Explosion::DoFeedback));
}

bool Explosion::Reaches(const engine::SceneObject& object) const {
    // Measures to the object's position, not to its collider, and an object at exactly the radius
    // is out of reach.
    return engine::Distance(object.Position(), Owner().Position()) < _radius &&
           std::ranges::find(_ignoreTagList, object.Tag()) == _ignoreTagList.end();
}

std::optional<float> Explosion::OverrideDamage() const {
    if (_overrideDamagePercent <= 0) {
        return std::nullopt;
    }
    // A share of 0.5 where the level's weapon does 200 gives 100. This branch needs a level
    // controller with a level.
    return LevelController::Instance()->Level()->WeaponRequirements().Damage() * _overrideDamagePercent;
}

void Explosion::Explode() {
    // Starts a new list, so people from an earlier blast are not thrown again.
    _killList.emplace();
    const std::optional<float> damage = OverrideDamage();
    for (const Ref<Person::Person>& person : engine::Scenes::FindAll<Person::Person>()) {
        if (person && person->IsAlive() && !person->IsFrozen() && Reaches(person->Owner())) {
            // The offset is taken before the damage, so the push follows where the person stood
            // when the blast came. The person is listed whether or not the damage turns out to be
            // fatal.
            _killList->push_back({person, person->Owner().Position() - Owner().Position()});
            _killedPerson = true;
            // Without an override the damage equals the health that is left.
            person->TakeDamages(damage ? *damage : person->CurrentHealth(), false, true);
        }
    }
    for (const Ref<Hitable>& hitable : engine::Scenes::FindAll<Hitable>()) {
        // A hittable that carries an `Explosion` of its own is passed over, which is what keeps
        // one blast from starting another.
        if (hitable && !hitable->Destroyed() && !hitable->Get<Explosion>() && Reaches(hitable->Owner())) {
            Damage(*hitable);
        }
    }
}

void Explosion::Damage(Hitable& hitable) const {
    const Vector3 centre = hitable.Get<engine::Collider>()->WorldBounds().center;
    const Vector3 outwards = centre - Owner().Position();
    const std::optional<float> damage = OverrideDamage();
    // The hit is placed at the centre of the collider, with the two directions opposite to each
    // other. Without an override the damage is the full `HitPoints()`, and the feedback follows at
    // once.
    hitable.Takehit(damage ? *damage : hitable.HitPoints(), centre, -outwards, outwards);
    if (!damage) {
        hitable.DoFeedBack();
    }
}

Vector3 Explosion::PushAt(const Vector3& offset) const {
    // Falls off in a straight line from the centre to the radius: a force of 100 and a radius of 4
    // give 75 at a distance of 1.
    return engine::Normalized(offset) * engine::Lerp(_force, 0.0f, engine::Magnitude(offset) / _radius);
}

void Explosion::DoFeedback(engine::SceneObject* hitTarget) {
    if (!hitTarget) {
        throw engine::Error("an explosion's hitTarget must not be none");
    }
    // Feedback without a blast before it counts as a blast that reached nobody; the other bodies
    // and the effect are still dealt with.
    if (!_killList) {
        engine::Log::Info("Kill list null");
        _killList.emplace();
    }
    auto others = _affectAllRigidbodies ? engine::Scenes::FindAll<Rigidbody>() : std::vector<Ref<Rigidbody>>();
    // Walks a copy, so a reaction that leads to another `Explode` can replace the list without
    // upsetting the loop.
    for (const auto& [person, direction] : std::vector(*_killList)) {
        if (!person) {
            continue;
        }
        engine::SceneObject& torso = person->BodyHitCollider()->Owner();
        person->DoFeedBack(torso.Position(), engine::Normalized(direction), &torso);
        if (const Ref<Rigidbody> body = person->Get<Rigidbody>()) {
            body->AddForce(PushAt(direction));
            body->SetUseGravity(true);
            // Already pushed above, so it must not get the general push below as well.
            std::erase(others, body);
        }
    }
    for (Rigidbody* body : others) {
        if (body && engine::Distance(body->Owner().Position(), Owner().Position()) < _radius) {
            body->AddForce(PushAt(body->Owner().Position() - Owner().Position()), engine::ForceMode::Impulse);
        }
    }
    if (_explosionFeedback) {
        // The effect takes this object's placement, even when `hitTarget` is another object.
        // Without an effect to show, `hitTarget` stays active.
        const engine::Placement here{.position = Owner().Position(), .rotation = Owner().Rotation()};
        engine::Instantiate(_explosionFeedback, here)->SetActive(true);
        hitTarget->SetActive(false);
    }
}

}  // namespace quorrel
