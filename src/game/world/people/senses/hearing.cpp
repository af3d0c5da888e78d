/*
 * Subscribes to the player's missed shots at the start and alarms the target on the same object
 * when one lands within earshot.
 */
#include "game/world/people/senses/hearing.h"

#include "engine/physics/collider.h"
#include "engine/scene/type.h"
#include "game/shooter/character_shooter.h"
#include "game/world/level_facts.h"
#include "game/world/people/person.h"
#include "game/world/targets/person_target.h"

namespace quorrel::Person {

const engine::Registered<Hearing> registered;

void Hearing::Describe(engine::Type<Hearing>& type) {
    type.Field("soundRadius", &Hearing::_soundRadius);
}

void Hearing::OnStart() {
    // Tried only once: without a shooter at this moment, this person hears nothing later.
    if (Player::CharacterShooter* shooter = LevelFacts::Shooter()) {
        shooter->ShotMiss.Add(this, &Hearing::HandleShotHit);
    }
}

void Hearing::HandleShotHit(const engine::Vector3& hitPoint) {
    PersonTarget* target = Get<PersonTarget>();
    // Distance is taken from the head, and the edge counts, so at the default radius a miss
    // exactly 4 metres away is heard.
    if (target && IsActiveAndEnabled() &&
        engine::Distance(Get<Person>()->HeadHitCollider()->Owner().Position(), hitPoint) <= _soundRadius) {
        target->HearSound();
    }
}

}  // namespace quorrel::Person
