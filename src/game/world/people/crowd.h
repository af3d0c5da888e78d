#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class LinkedWaypoint;

/// Fills the level's `Streets` round its own position with passers-by, who are cloned below it, and gives each a door
/// or a way out to flee to. The quality level thins them. With no street in reach, nobody comes.
class Crowd : public engine::Component {
public:
    static void Describe(engine::Type<Crowd>& type);

private:
    void OnStart() override;
    std::vector<engine::Ref<LinkedWaypoint>> WaypointsInReach() const;
    void AddPerson(const LinkedWaypoint& waypoint);

    std::vector<engine::Ref<engine::SceneObject>> _people;  // templates, drawn from evenly
    int _count = 20;
    float _radius = 45;      // metres
    float _clearRadius = 0;  // Nobody starts this near, where the mission has its own people.
};

}  // namespace quorrel
