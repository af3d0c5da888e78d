/*
 * Places to flee to, which enter themselves with the level's controller at the start, so that
 * ClosestTo can search them later.
 */
#include "game/world/people/runaway_point.h"

#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/world/people/behaviours/steering.h"

namespace quorrel {

const engine::Registered<RunawayPoint> registered;

void RunawayPoint::Describe(engine::Type<RunawayPoint>& type) {
    type.Field("radius", &RunawayPoint::_radius);
    type.Field("next", &RunawayPoint::_next);
    type.Field("previous", &RunawayPoint::_previous);
}

void RunawayPoint::OnStart() {
    if (LevelController* controller = LevelController::Instance()) {
        controller->RegisterRunawayPoint(*this);
    }
}

// Writes both sides of the link; null only ends the chain here.
void RunawayPoint::SetNext(RunawayPoint* next) {
    _next = next;
    if (next) {
        next->_previous = this;
    }
}

engine::Vector3 RunawayPoint::RandomPosition() const {
    return Owner().Position() + Steering::RandomDirection() * _radius;
}

engine::Ref<RunawayPoint> RunawayPoint::ClosestTo(const engine::Vector3& position) {
    const LevelController* controller = LevelController::Instance();
    if (!controller) {
        return nullptr;
    }
    return Steering::Nearest(controller->RunawayPoints(), [&](const RunawayPoint& point) {
        // Measures to the rim, so a big point can win over a nearer one: 10 away with radius 4
        // gives 6, while 7 away with radius 0.5 gives 6.5. Inside a point the value is negative.
        return engine::Distance(point.Owner().Position(), position) - point._radius;
    });
}

}  // namespace quorrel
