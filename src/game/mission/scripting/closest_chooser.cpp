/*
 * Runs once at start: measures the distance from the player to each direct child, settles on one,
 * and destroys every other child in a second pass.
 */
#include "game/mission/scripting/closest_chooser.h"

#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"

namespace quorrel {
namespace {

const engine::Registered<ClosestChooser> registered;

}  // namespace

void ClosestChooser::Describe(engine::Type<ClosestChooser>& type) {
    type.Field("inverse", &ClosestChooser::_inverse);
}

void ClosestChooser::OnStart() {
    const engine::Vector3 player = LevelController::Instance()->Player()->Owner().Position();
    engine::Ref<engine::SceneObject> choice;
    float best = 0;
    const std::vector<engine::Ref<engine::SceneObject>> children = Owner().Children();
    for (const engine::Ref<engine::SceneObject>& child : children) {
        const float distance = engine::Distance(player, child->Position());
        // A best of 0 means nothing is chosen yet, so the first nonzero distance is taken in
        // either mode. Distances 0, 5, 3 choose 5 and then 3, or stay at 5 with _inverse. On a tie
        // the earlier child stays.
        if (best == 0 ? distance > 0 : _inverse ? distance > best : distance < best) {
            choice = child;
            best = distance;
        }
    }
    for (const engine::Ref<engine::SceneObject>& child : children) {
        if (child != choice) {
            engine::Destroy(child.Pointer());
        }
    }
}

}  // namespace quorrel
