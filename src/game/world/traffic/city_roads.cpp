/*
 * Builds a generated city's road graph: it seeds the traffic's random source, gives each road a
 * child object with a node, and links the nodes. OnCreate does this so that NPCarPath finds the
 * nodes when it gathers its children in OnStart.
 */
#include "game/world/traffic/city_roads.h"

#include <map>

#include "engine/base/json_reader.h"
#include "engine/scene/type.h"
#include "game/world/city_layout.h"
#include "game/world/traffic/np_car_path.h"
#include "game/world/traffic/traffic_random.h"

namespace quorrel {

using engine::JsonReader;

const engine::Registered<CityRoads> registered;

void CityRoads::Describe(engine::Type<CityRoads>& type) {
    type.CreationOrder(-1);
    type.Field("city", &CityRoads::_city).Required();
    type.Field("seed", &CityRoads::_seed);
}

void CityRoads::OnCreate() {
    Traffic::Dice().Seed(_seed);
    const std::vector<JsonReader> roads = CityLayout::Read(_city)["roads"].Members();

    std::map<std::string_view, NPCarPathNode*> nodes;
    for (const JsonReader& road : roads) {
        engine::SceneObject& object = *engine::SceneObject::Create(std::string(road.Name()), &Owner());
        object.SetPosition(engine::ReadAs<engine::Vector3>(road["position"]));
        nodes[road.Name()] = object.Add<NPCarPathNode>();
    }
    // Links wait for a second pass because a road may name one that comes later in the list; at
    // throws for a name that is no road.
    for (const JsonReader& road : roads) {
        for (const JsonReader& next : road["next"].Elements()) {
            nodes.at(road.Name())->AddNext(nodes.at(next.String()));
        }
    }
}

}  // namespace quorrel
