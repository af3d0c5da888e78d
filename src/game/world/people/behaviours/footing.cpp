/*
 * Brakes the body in each physics step in which none of the object's movements drives it, as is
 * also the case when it has none.
 */
#include "game/world/people/behaviours/footing.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/world/people/behaviours/movement.h"
#include "game/world/people/behaviours/steering.h"

namespace quorrel::Person {
namespace {

const engine::Registered<Footing> registered;

constexpr float Grip = 8;  // a second

}  // namespace

void Footing::OnStart() {
    // Gathered once, so a movement added later is not asked.
    _movements = Owner().GetAll<Movement>();
}

void Footing::OnPhysicsStep() {
    if (std::ranges::none_of(_movements, [](const Movement* movement) { return movement && movement->IsDriving(); })) {
        Steering::Brake(*Get<engine::Rigidbody>(), Grip);
    }
}

}  // namespace quorrel::Person
