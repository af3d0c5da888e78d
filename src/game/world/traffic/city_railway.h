#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quorrel {

/// Puts the train on its object at the west end of a generated city's track, and sends it to the other end, which
/// becomes its last waypoint. The object's origin is the train's tail. A city without a track is an error.
class CityRailway : public engine::Component {
public:
    static void Describe(engine::Type<CityRailway>& type);

private:
    void OnStart() override;

    std::string _city;
};

}  // namespace quorrel
