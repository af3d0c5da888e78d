/*
 * Sends a train along a generated city's track: its object moves to the track's first point and
 * the second is appended as the last waypoint, both before Enable, which can build the path from
 * them.
 */
#include "game/world/traffic/city_railway.h"

#include "engine/base/json_reader.h"
#include "engine/scene/type.h"
#include "game/world/city_layout.h"
#include "game/world/traffic/train_movement.h"

namespace quorrel {

const engine::Registered<CityRailway> registered;

void CityRailway::Describe(engine::Type<CityRailway>& type) {
    type.Field("city", &CityRailway::_city).Required();
}

void CityRailway::OnStart() {
    const auto track = engine::ReadAs<std::vector<engine::Vector3>>(CityLayout::Read(_city)["track"]);
    Owner().SetPosition(track.at(0));
    Person::TrainMovement& train = *Get<Person::TrainMovement>();
    train.Waypoints().emplace_back().point = track.at(1);
    train.Enable();
}

}  // namespace quorrel
