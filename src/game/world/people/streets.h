#pragma once

#include <string>
#include <vector>

#include "game/core/singleton.h"

namespace quorrel {

class LinkedWaypoint;
class RunawayPoint;

/// Lays out, below itself, what people need of a generated city: a waypoint for each place of its walk graph, and a
/// runaway point at each way out. A level has one. Where there is no such city it lays out nothing.
class Streets : public Ovix::Singleton<Streets> {
public:
    static void Describe(engine::Type<Streets>& type);

    const std::vector<engine::Ref<LinkedWaypoint>>& Waypoints() const { return _waypoints; }
    /// The doors and the ways out. Only the ways out are among the level's runaway points: nobody makes for a door
    /// unless sent there.
    const std::vector<engine::Ref<RunawayPoint>>& Shelters() const { return _shelters; }

private:
    void OnCreate() override;

    std::string _city;  // If empty, that of the level being played.

    std::vector<engine::Ref<LinkedWaypoint>> _waypoints;
    std::vector<engine::Ref<RunawayPoint>> _shelters;
};

}  // namespace quorrel
