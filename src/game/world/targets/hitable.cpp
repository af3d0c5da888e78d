/*
 * Gives an object hit points measured in shots of the level's expected weapon, and turns hits into
 * actions and effects. Hit points are set on creation, the object is registered with the level at
 * start, and each hit then takes either the damage or the destruction branch. Destroyed() is
 * derived from the hit points alone, so there is no separate flag to keep in step. The destruction
 * feedback can be replayed later through the registered methods.
 */
#include "game/world/targets/hitable.h"

#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/world/level_facts.h"

namespace quorrel {
namespace {

using engine::Vector3;

const engine::Registered<Hitable> registered;

void PlayEffect(const engine::SceneObject* effect, const Vector3& point, const Vector3& normal) {
    if (effect) {
        // The effect is turned to face out of the surface that was hit.
        engine::Instantiate(*effect, {.position = point, .rotation = engine::LookRotation(normal)});
    }
}

}  // namespace

void Hitable::Describe(engine::Type<Hitable>& type) {
    type.Field("hitPointMultiplier", &Hitable::_hitPointMultiplier);
    type.Field("indestructable", &Hitable::_indestructable);
    type.Field("onDamage", &Hitable::_onDamage);
    type.Field("onDestroyed", &Hitable::_onDestroyed);
    type.Field("onDestroyedFeedback", &Hitable::_onDestroyedFeedback);
    type.Field("hitFeedback", &Hitable::_hitFeedback);
    type.Field("destroyFeedback", &Hitable::_destroyFeedback);
    type.Method("SetIndestructable", &Hitable::SetIndestructable);
    type.Method("DoFeedBack", &Hitable::DoFeedBack);
    type.Method("ExecuteDestroyedFeedback", &Hitable::ExecuteDestroyedFeedback);
}

void Hitable::OnCreate() {
    if (LevelController::Instance()) {
        // If any weapon will do, a single point is enough. Otherwise the expected damage is raised
        // to at least 1 before multiplying: damage 100 with multiplier 3 gives 300, so the third
        // full shot reaches 0 and destroys it.
        _currentHitpoints =
            LevelFacts::TakesAnyWeapon() ? 1 : std::max(1.0, LevelFacts::ExpectedDamage()) * _hitPointMultiplier;
    }
}

void Hitable::OnStart() {
    if (LevelController* controller = LevelController::Instance()) {
        controller->RegisterHitable(*this);
    }
}

void Hitable::OnDestroy() {
    if (LevelController* controller = LevelController::Instance()) {
        controller->RemoveHitable(*this);
    }
}

void Hitable::Takehit(double damage, const Vector3& hitPoint, const Vector3& hitNormal,
                      const Vector3& /*hitDirection*/) {
    if (Destroyed()) {
        return;
    }
    // An indestructible object still runs its damage action and effect below; it only loses no
    // points. Damage taken before it became so is kept.
    if (!_indestructable) {
        _currentHitpoints -= damage;
    }
    // Asked again after the subtraction, so the destroying shot runs the destruction branch only,
    // and the check at the top keeps that branch from running twice.
    if (Destroyed()) {
        _onDestroyed.PerformAction(&Owner());
        PlayEffect(_destroyFeedback, hitPoint, hitNormal);
    } else {
        _onDamage.PerformAction(&Owner());
        PlayEffect(_hitFeedback, hitPoint, hitNormal);
    }
}

void Hitable::DoFeedBack() {
    if (Destroyed()) {
        Owner().SendMessage("DoFeedback");
        _onDestroyedFeedback.PerformAction(&Owner());
    }
}

void Hitable::ExecuteDestroyedFeedback() {
    const Player::CharacterShooter* shooter = LevelFacts::Shooter();
    if (!shooter) {
        return;
    }
    // One shot can leave several hits, and each one on this object gets its own effect. Whether
    // the object is destroyed is not checked here.
    for (const Player::HitInfo& hit : shooter->LastHits()) {
        if (hit.hitable == this) {
            PlayEffect(_destroyFeedback, hit.point, hit.normal);
        }
    }
}

}  // namespace quorrel
