#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quorrel {

/// Lays out the lanes of a generated city as the nodes of the `NPCarPath` on its object. It also restarts the traffic's
/// random source, so that a mission meets the same cars however it was reached. An unknown city is an error.
class CityRoads : public engine::Component {
public:
    static void Describe(engine::Type<CityRoads>& type);

private:
    void OnCreate() override;

    std::string _city;
    int _seed = 0;
};

}  // namespace quorrel
