/*
 * Tests by ray whether a person's head is in plain view from a point or from the player.
 */
#include "game/world/people/senses/sight_lines.h"

#include "engine/physics/physics.h"
#include "game/world/level_facts.h"
#include "game/world/people/person.h"

namespace quorrel::Person {

bool IsHeadSeenFrom(const Person& person, const engine::Vector3& eye, engine::LayerMask layers) {
    const engine::Ref<engine::Collider> head = person.HeadHitCollider();
    const engine::Vector3 way = head->Owner().Position() - eye;
    // The ray ends at the head's position, so things behind it do not matter. The layers must
    // include the head's own, or the answer is always no.
    const auto hit = engine::Physics::Raycast({eye, engine::Normalized(way)}, engine::Magnitude(way), layers);
    return hit && hit->collider == head;
}

bool IsSeenByPlayer(const Person& person, engine::LayerMask layers) {
    // Decided before the player is looked up, so it holds even with no player.
    if (layers.bits == 0) {
        return true;
    }
    const std::optional<engine::Vector3> player = LevelFacts::PlayerPosition();
    return player && IsHeadSeenFrom(person, *player, layers);
}

}  // namespace quorrel::Person
