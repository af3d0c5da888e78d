/*
 * Picks the next node for someone walking the graph, by one of three rules: any link, a link now
 * marked visible, or a link that was in the camera's view. The picks draw from the level's shared
 * random source.
 */
#include "game/world/people/linked_waypoint.h"

#include "engine/scene/type.h"
#include "game/core/utils/sampling.h"
#include "game/mission/level_controller.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/world/level_facts.h"
#include "game/world/people/behaviours/steering.h"

namespace quorrel {

const engine::Registered<LinkedWaypoint> registered;

void LinkedWaypoint::Describe(engine::Type<LinkedWaypoint>& type) {
    type.Field("canGoTo", &LinkedWaypoint::_canGoTo);
    type.Field("radius", &LinkedWaypoint::_radius);
}

void LinkedWaypoint::OnStart() {
    if (LevelController* controller = LevelController::Instance()) {
        controller->RegisterLinkedWaypoint(*this);
    }
}

engine::Ref<LinkedWaypoint> LinkedWaypoint::Next() const {
    return VantorUtils::Sample(_canGoTo, LevelFacts::Random());
}

engine::Ref<LinkedWaypoint> LinkedWaypoint::NextUsingIsVisible() const {
    // Filtered from a copy on each call, because the marks can change and the links themselves
    // must stay whole.
    Links visible = _canGoTo;
    std::erase_if(visible, [](const LinkedWaypoint* next) { return !next || !next->_isVisible; });
    return visible.empty() ? Next() : VantorUtils::Sample(visible, LevelFacts::Random());
}

engine::Ref<LinkedWaypoint> LinkedWaypoint::NextInView() {
    // An empty result is stored too, so the view is tested only once. Links added or a camera
    // turned after that change nothing here. The first call needs the shooter and its camera to
    // exist.
    if (!_canGoInView) {
        const Player::CameraMovement& camera = *LevelFacts::Shooter()->CameraMovement();
        _canGoInView = _canGoTo;
        std::erase_if(*_canGoInView, [&](const LinkedWaypoint* next) {
            return !next || !camera.VerifyView(next->Owner().Position() - camera.Owner().Position());
        });
    }
    return VantorUtils::Sample(*_canGoInView, LevelFacts::Random());
}

engine::Vector3 LinkedWaypoint::RandomPosition() const {
    return Owner().Position() + Steering::RandomDirection() * _radius;
}

}  // namespace quorrel
